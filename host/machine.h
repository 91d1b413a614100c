#pragma once
// The machine a program runs on: text screen, keyboard, drives, devices,
// speaker and clock, real or in-memory. Programs hold one Machine for the run
// and pass it explicitly.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/console.h"
#include "host/devices.h"
#include "host/display.h"
#include "host/drives.h"
#include "host/keyboard.h"
#include "host/memory_devices.h"
#include "host/program_end.h"
#include "host/screen_log.h"
#include "host/speaker.h"
#include "host/text_screen.h"

namespace host {

class Machine {
 public:
  struct Parts {
    TextScreen screen;
    std::unique_ptr<Keyboard> keyboard;
    std::unique_ptr<Display> display;  // null without a terminal
    ScreenLog log;
    Drives drives;
    std::unique_ptr<Devices> devices;
    std::unique_ptr<Speaker> speaker;
    std::unique_ptr<Clock> clock;
    bool report_to_stderr = false;    // announce() writes lines to standard error
    bool keys_from_terminal = false;  // standard input is a terminal
  };
  explicit Machine(Parts parts);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;
  ~Machine();

  TextScreen& screen() { return p_.screen; }
  const TextScreen& screen() const { return p_.screen; }
  Drives& drives() { return p_.drives; }
  Devices& devices() { return *p_.devices; }
  Speaker& speaker() { return *p_.speaker; }
  const Clock& clock() const { return *p_.clock; }
  bool has_terminal() const { return p_.display != nullptr; }

  // Waits for a key: first the screen is shown and logged, and the programs's
  // own before-wait hook runs (the print program flushes its printer output).
  Key wait_key();
  // Looks whether a key is there without waiting. Cheap enough to call for
  // every byte string sent.
  std::optional<Key> poll_key();
  // True once standard input is exhausted: every wait is answered with Esc.
  bool keyboard_ended() const { return p_.keyboard->input_ended(); }
  void set_before_wait(std::function<void()> hook) { before_wait_ = std::move(hook); }

  // Shows the screen now (only changed cells are repainted).
  void present();

  // A numbered message, a "Not Found" / "cannot continue" line or the
  // unexpected-error box, as one line of code page 437: written to standard
  // error when there is no terminal, and kept so that a program ending on it
  // leaves it visible in the user's terminal.
  void announce(const std::string& line);
  // The key prompts that end a program's waiting messages ("[any key to
  // continue]"): without a terminal for the keys nobody can answer them, so
  // the lines on standard error leave them off.
  void set_key_prompts(std::vector<std::string> prompts) { key_prompts_ = std::move(prompts); }
  const std::vector<std::string>& announcements() const { return announced_; }
  // A line in UTF-8 for standard error that the screen does not show (why a
  // file or a printer failed, in the system's words): written at once when
  // there is no terminal, else kept until the terminal is restored at the
  // end. Control bytes in it are shown as their glyphs.
  void report(const std::string& line);
  const std::vector<std::string>& reports() const { return reported_; }
  // A line of code page 437 that a signal ending the program leaves on
  // standard error (after the terminal is restored); empty for none. Only the
  // real machine keeps it: a test machine has no signals of its own.
  void set_signal_note(const std::string& line);

  // The end of the program: last screen snapshot, terminal restored, and for
  // a fatal end the last announcement printed to the restored terminal.
  void finish(int status);

 private:
  Parts p_;
  std::function<void()> before_wait_;
  std::vector<std::string> announced_;
  std::vector<std::string> key_prompts_;
  std::vector<std::string> reported_;
  std::size_t reports_written_ = 0;  // those already on standard error
  std::uint64_t presented_generation_ = ~std::uint64_t{0};
  std::chrono::steady_clock::time_point last_present_{};
  bool finished_ = false;
};

// The machine's console, for the steps that wait for keys, look for them or
// announce a line.
Console console_of(Machine& machine);

// The real machine: terminal, standard input, the host file system and the
// ports of BV_LPTn / BV_COMn, BV_ROWS, BV_ADAPTER, BV_SCREEN_LOG, BV_PORTS,
// BV_CLOCK. First opens /dev/null on each of standard input, output and error
// that the program was started without, then installs the handlers that
// restore the terminal on signals and crashes.
std::unique_ptr<Machine> make_host_machine();

// In-memory machine for tests: scripted keys, recorded tones, captured
// printer bytes, a fixed clock; drives map C: to the given folder.
struct TestMachine {
  std::unique_ptr<Machine> machine;
  ScriptedKeyboard* keys = nullptr;
  RecordingSpeaker* tones = nullptr;
  MemoryDevices* devices = nullptr;
};
TestMachine make_test_machine(const std::filesystem::path& c_root, const std::filesystem::path& cwd, int rows = 25,
                              LocalTime time = {2026, 12, 22, 9, 5, 0});

}  // namespace host
