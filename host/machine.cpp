#include "host/machine.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/cp437.h"
#include "host/device_names.h"
#include "host/fd_keyboard.h"
#include "host/host_devices.h"
#include "host/private/terminal_restore.h"
#include "host/terminal_display.h"

namespace host {

namespace {

// Presenting costs terminal output; while a program only polls (printing),
// the screen is repainted at most this often. Every wait repaints at once.
constexpr auto kPresentInterval = std::chrono::milliseconds(40);

// While a program waits for a key on a terminal, the terminal's size is
// looked at this often (at once when the resize signal interrupts the wait).
constexpr auto kResizeLook = std::chrono::milliseconds(250);

int rows_from_environment() {
  if (const char* v = std::getenv("BV_ROWS")) {
    int r = std::atoi(v);
    if (r == 25 || r == 43 || r == 50 || r == 60) return r;
  }
  if (auto t = terminal_rows(); t && (*t == 43 || *t == 50 || *t == 60)) return *t;
  return 25;
}

// A program started with standard input, output or error closed would hand
// that descriptor to the next file it opens, and its messages would go into
// that file (the printer output, say). Each one that is closed is opened on
// /dev/null: input that has ended, output that goes nowhere.
void claim_standard_descriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int got = ::open("/dev/null", O_RDWR | O_NOCTTY);
    if (got >= 0 && got != fd) {
      ::dup2(got, fd);
      ::close(got);
    }
  }
}

Adapter adapter_from_environment() {
  const char* v = std::getenv("BV_ADAPTER");
  return (v && strcasecmp(v, "MONO") == 0) ? Adapter::Mono : Adapter::Colour;
}

}  // namespace

Machine::Machine(Parts parts) : p_(std::move(parts)) {}

Machine::~Machine() {
  if (!finished_ && p_.display) p_.display->restore();
}

void Machine::present() {
  if (!p_.display) return;
  show_held_back();
  p_.display->present(p_.screen);
  presented_generation_ = p_.screen.generation();
}

void Machine::count_passed_looks() {
  const int passed = quiet_looks_given_ - quiet_looks_;
  quiet_looks_ = quiet_looks_given_ = 0;
  if (passed <= 0) return;
  repaint_clock_.pass_over(passed);
  p_.keyboard->pass_over(passed);
}

int Machine::next_quiet_looks() const {
  if (p_.log.enabled()) return 0;
  const int quiet = p_.keyboard->quiet_polls();
  return p_.display ? std::min(quiet, repaint_clock_.calls_before_due()) : quiet;
}

Key Machine::wait_key() {
  // Keys read during the wait may be taken by the next looks.
  count_passed_looks();
  if (before_wait_) before_wait_();
  show_held_back();
  present();
  p_.log.snapshot_if_changed(p_.screen);
  if (!p_.display) return p_.keyboard->wait();
  // A terminal resized during the wait is painted again at its new size.
  for (;;) {
    if (std::optional<Key> key = p_.keyboard->wait_for(kResizeLook)) return *key;
    present();
  }
}

std::optional<Key> Machine::poll_key() {
  count_passed_looks();
  std::optional<Key> key = look_for_key();
  quiet_looks_ = quiet_looks_given_ = next_quiet_looks();
  return key;
}

std::optional<Key> Machine::look_for_key() {
  if (p_.log.enabled()) {
    show_held_back();
    p_.log.snapshot_if_changed(p_.screen);
  }
  // The clock is read for a repaint on every so many looks: a look between
  // costs a count.
  if (const std::optional<SparseClock::Clock::time_point> now =
          p_.display ? repaint_clock_.now_if_due() : std::nullopt) {
    if (*now - last_present_ >= kPresentInterval) {
      show_held_back();
      if (p_.screen.generation() != presented_generation_) {
        present();
        last_present_ = *now;
      }
    }
  }
  return p_.keyboard->poll();
}

Console console_of(Machine& machine) {
  return {[&machine] { return machine.wait_key(); },
          [&machine] { return machine.poll_key(); },
          [&machine] { return machine.keyboard_ended(); },
          [&machine](const std::string& line) { machine.announce(line); },
          [&machine](const std::string& line) { machine.report(line); },
          &machine.quiet_looks()};
}

void Machine::announce(const std::string& line) {
  announced_.push_back(line);
  if (p_.report_to_stderr) {
    std::string text = line;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    for (const std::string& prompt : key_prompts_)
      if (!p_.keys_from_terminal && text.ends_with(prompt)) text.erase(text.size() - prompt.size());
    text = cp437_to_utf8(text);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
  }
}

void Machine::report(const std::string& line) {
  std::string shown;
  for (const char byte : line) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x20 || code == 0x7F)
      shown += cp437_to_utf8(std::string(1, byte == '\0' ? ' ' : byte));
    else
      shown += byte;
  }
  reported_.push_back(shown);
  if (p_.report_to_stderr && !p_.display) {
    std::fprintf(stderr, "%s\n", shown.c_str());
    std::fflush(stderr);
    reports_written_ = reported_.size();
  }
}

void Machine::set_signal_note(const std::string& line, const std::string& whole) {
  if (p_.display || p_.report_to_stderr) host::set_signal_note(cp437_to_utf8(line), cp437_to_utf8(whole));
}

void Machine::finish(int status) {
  if (finished_) return;
  finished_ = true;
  show_held_back();
  if (p_.log.enabled()) p_.log.snapshot(p_.screen);
  if (p_.display) {
    present();
    p_.display->restore();
    // The message a program ended on stays readable in the user's terminal.
    if (status != 0 && !announced_.empty()) {
      std::string text = cp437_to_utf8(announced_.back());
      while (!text.empty() && text.back() == ' ') text.pop_back();
      std::printf("%s\n", text.c_str());
    }
  }
  std::fflush(stdout);
  if (p_.display || p_.report_to_stderr) {
    for (; reports_written_ < reported_.size(); ++reports_written_)
      std::fprintf(stderr, "%s\n", reported_[reports_written_].c_str());
    std::fflush(stderr);
  }
}

std::unique_ptr<Machine> make_host_machine() {
  claim_standard_descriptors();
  // Before the display exists, so that ncurses finds our handlers in place.
  install_terminal_restore_handlers();
  Machine::Parts parts{
      TextScreen(rows_from_environment(), adapter_from_environment()),
      make_fd_keyboard(STDIN_FILENO),
      make_terminal_display(),
      ScreenLog(std::getenv("BV_SCREEN_LOG") ? std::getenv("BV_SCREEN_LOG") : ""),
      Drives::from_environment(),
      make_host_devices(device_options_from_environment()),
      nullptr,
      make_clock(std::getenv("BV_CLOCK")),
      false,
  };
  parts.speaker = make_speaker(parts.display != nullptr);
  parts.report_to_stderr = parts.display == nullptr;
  parts.keys_from_terminal = isatty(STDIN_FILENO) != 0;
  return std::make_unique<Machine>(std::move(parts));
}

TestMachine make_test_machine(const std::filesystem::path& c_root, const std::filesystem::path& cwd, int rows,
                              LocalTime time) {
  auto keys = std::make_unique<ScriptedKeyboard>();
  auto tones = std::make_unique<RecordingSpeaker>();
  auto devices = std::make_unique<MemoryDevices>();
  TestMachine t;
  t.keys = keys.get();
  t.tones = tones.get();
  t.devices = devices.get();
  Machine::Parts parts{
      TextScreen(rows),
      std::move(keys),
      nullptr,
      ScreenLog(),
      Drives(Drives::Roots{{'C', c_root}}, cwd),
      std::move(devices),
      std::move(tones),
      std::make_unique<FixedClock>(time),
      false,
  };
  t.machine = std::make_unique<Machine>(std::move(parts));
  return t;
}

}  // namespace host
