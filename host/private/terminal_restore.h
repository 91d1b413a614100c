#pragma once
// The process-wide record of how to put the user's terminal back: the modes
// of each terminal as they were before the keyboard or the display changed
// them, and the bytes that take the display out of its full-screen state.
// Signal handlers and crash handlers can only reach it as a global, which is
// why it is the one piece of global state in the programs; restore_terminal_now
// replays it with async-signal-safe calls only. The real machine installs the
// handlers (make_host_machine); nothing above host/ reaches this record.
#include <signal.h>

#include <cstddef>
#include <string>

namespace host {

// Restores the terminal from a signal handler or after a crash; safe to call
// when no terminal display exists.
void restore_terminal_now();

// Every signal whose default action ends the program (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU, the crash signals, the
// real-time signals...) first restores the terminal and ends the running
// printer commands, then takes its usual course. A signal ignored when the
// program starts (nohup) stays ignored.
void install_terminal_restore_handlers();

// A line (UTF-8) that those signals write to standard error once the terminal
// is restored, saying what the end leaves undone; empty for none. Lines
// longer than 255 bytes are cut. `whole` is said instead when the output held
// back for a regular file (below) went out from the signal path and the file
// then holds whole pieces only; empty for the first line in every case.
void set_signal_note(const std::string& line, const std::string& whole = {});

}  // namespace host

namespace host::terminal_restore {

// Remembers the current modes of fd before the caller changes them. Returns a
// handle for forget_modes, or -1 when fd is no terminal.
int remember_modes(int fd);

enum class PutBack { Yes, No };
// The owner is done with its change; PutBack::Yes undoes it: the remembered
// modes are set again, or, while a later change to the same terminal is still
// in force, handed to that one to set when it is undone.
void forget_modes(int handle, PutBack put_back);

// True when no later change to the same terminal is in force.
bool is_topmost(int handle);

// Bytes written to standard output before the modes are set back.
void arm_reset_bytes(const std::string& bytes);
// Disarms them; true when they were still armed, false when a restore has
// already written them.
bool disarm_reset_bytes();

// The printer output held back for a regular file: a signal that ends the
// program writes the first `whole` bytes at data (the pieces made whole) to
// fd before its note. whole_only says that what the file got so far is whole
// pieces, nothing of a piece in part and nothing dropped. Armed again
// whenever the buffer moves or a piece ends.
void arm_held_output(int fd, const char* data, std::size_t whole, bool whole_only);
void disarm_held_output();

// While one lives, the signals that end the program wait: a write of the held
// output and the record of what is still held change as one.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_{};
  bool held_ = false;
};

}  // namespace host::terminal_restore
