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
#include "host/sparse_clock.h"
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
  // every byte string sent: the screen is logged when it changed, and on a
  // terminal the clock is read every few looks to repaint the screen at most
  // every 40 ms.
  std::optional<Key> poll_key();
  // How many looks from now would find no key and do nothing but count
  // (towards the next look at the input, the next reading of the clock) for
  // certain: none with a screen log, which takes every look; every one once
  // standard input has ended without a terminal. A caller that looks for
  // every string it sends counts them off here instead of calling poll_key,
  // which counts them as made. poll_key sets it again, a wait for a key to 0.
  int& quiet_looks() { return quiet_looks_; }
  // True once standard input is exhausted: every wait is answered with Esc.
  bool keyboard_ended() const { return p_.keyboard->input_ended(); }
  void set_before_wait(std::function<void()> hook) { before_wait_ = std::move(hook); }
  // The program's own screen writes that it holds back while nobody can see
  // the screen: the hook makes them before the screen is shown (a repaint,
  // a wait for a key, the end) or logged.
  void set_before_show(std::function<void()> hook) { before_show_ = std::move(hook); }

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
  // standard error (after the terminal is restored); empty for none. `whole`
  // is said instead when the printer output held back for a disk file went
  // out from the signal path and the file holds whole forms only. Only the
  // real machine keeps them: a test machine has no signals of its own.
  void set_signal_note(const std::string& line, const std::string& whole = {});

  // The end of the program: last screen snapshot, terminal restored, and for
  // a fatal end the last announcement printed to the restored terminal.
  void finish(int status);

 private:
  void show_held_back() {
    if (before_show_) before_show_();
  }
  // The looks counted off since the last poll, as if made.
  void count_passed_looks();
  std::optional<Key> look_for_key();
  int next_quiet_looks() const;

  Parts p_;
  std::function<void()> before_wait_;
  std::function<void()> before_show_;
  SparseClock repaint_clock_;
  int quiet_looks_ = 0;
  int quiet_looks_given_ = 0;  // what poll_key set quiet_looks_ to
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
