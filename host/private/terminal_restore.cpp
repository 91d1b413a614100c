#include "host/private/terminal_restore.h"

#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "host/private/command_groups.h"
#include "host/private/signal_note.h"

namespace host {

namespace {

// A terminal's modes as found before a change. Slots form a stack: the modes
// saved last were made by the changes saved before them, so a restore walks
// from the top down and ends with the oldest, the user's own modes. The
// keyboard and the display change the same terminal through standard input
// and standard output, in either order.
struct SavedModes {
  std::atomic<bool> active{false};
  int handle = -1;  // unique per remember_modes, so a stale handle never frees a reused slot
  int fd = -1;
  dev_t device = 0;
  termios modes{};
};

constexpr int kSignalSlots = NSIG;

// A signal whose default action ends the program (with or without a core
// file): every one but those that stop, continue or are ignored by default.
// The real-time signals end it too; the two below SIGRTMIN belong to the C
// library.
bool ends_the_program(int sig) {
  switch (sig) {
    case SIGKILL:  // cannot be caught
    case SIGSTOP:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
    case SIGCONT:
    case SIGCHLD:
    case SIGURG:
    case SIGWINCH: return false;
    default: return sig < 32 || (sig >= SIGRTMIN && sig <= SIGRTMAX);
  }
}

struct RestoreRecord {
  std::array<SavedModes, 4> saved;
  std::atomic<int> count{0};
  int next_handle = 0;
  std::atomic<bool> reset_armed{false};
  std::array<char, 512> reset_bytes{};
  std::size_t reset_length = 0;
  SignalNote<256> note;
  SignalNote<256> whole_note;
  std::atomic<int> held_fd{-1};
  std::atomic<const char*> held_data{nullptr};
  std::atomic<std::size_t> held_whole{0};
  std::atomic<bool> held_whole_only{false};
  sigset_t ending{};  // the signals given on_fatal_signal
  bool handlers_installed = false;
  std::array<struct sigaction, kSignalSlots> previous_actions{};
};

// The one global: a signal handler has no other way to find it.
constinit RestoreRecord record{};

bool is_fault(int sig) { return sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL; }

// The whole pieces of the held output go to their file; true when they all
// went and the file then holds whole pieces only.
bool write_held_output() {
  const int fd = record.held_fd.exchange(-1);
  if (fd < 0) return false;
  const bool written = write_all(fd, record.held_data.load(), record.held_whole.load());
  return written && record.held_whole_only.load();
}

void on_fatal_signal(int sig, siginfo_t* info, void*) {
  const int saved_errno = errno;
  restore_terminal_now();
  command_groups::end_all_now();
  // A fault of the processor leaves nothing to trust in the program's memory.
  const bool fault = is_fault(sig) && info != nullptr && info->si_code > 0;
  const bool whole = !fault && write_held_output();
  if (!(whole && record.whole_note.say())) record.note.say();
  // What the signal would have done without us (the default action, or a
  // handler installed earlier, such as a sanitizer's) happens next.
  sigaction(sig, &record.previous_actions[static_cast<std::size_t>(sig)], nullptr);
  // A fault raised by the processor recurs when the handler returns; anything
  // else is raised again and is delivered as soon as the handler returns.
  if (!fault) raise(sig);
  errno = saved_errno;
}

}  // namespace

namespace terminal_restore {

int remember_modes(int fd) {
  if (!isatty(fd)) return -1;
  int n = record.count.load();
  while (n > 0 && !record.saved[static_cast<std::size_t>(n - 1)].active.load()) --n;
  if (n == static_cast<int>(record.saved.size())) return -1;
  SavedModes& slot = record.saved[static_cast<std::size_t>(n)];
  struct stat st {};
  if (fstat(fd, &st) != 0 || tcgetattr(fd, &slot.modes) != 0) return -1;
  slot.fd = fd;
  slot.device = st.st_rdev;
  slot.handle = record.next_handle++;
  slot.active.store(true);
  record.count.store(n + 1);
  return slot.handle;
}

namespace {

SavedModes* find_active(int handle) {
  if (handle < 0) return nullptr;
  for (SavedModes& slot : record.saved)
    if (slot.handle == handle && slot.active.load()) return &slot;
  return nullptr;
}

// The nearest active slot above `below` for the same terminal: the change
// that was made on top of below's.
SavedModes* active_above(const SavedModes& below) {
  for (std::size_t i = static_cast<std::size_t>(&below - record.saved.data()) + 1; i < record.saved.size(); ++i)
    if (record.saved[i].active.load() && record.saved[i].device == below.device) return &record.saved[i];
  return nullptr;
}

}  // namespace

bool is_topmost(int handle) {
  SavedModes* slot = find_active(handle);
  return slot != nullptr && active_above(*slot) == nullptr;
}

void forget_modes(int handle, PutBack put_back) {
  SavedModes* slot = find_active(handle);
  if (slot == nullptr) return;
  SavedModes* above = put_back == PutBack::Yes ? active_above(*slot) : nullptr;
  if (above != nullptr) {
    // A later change is still in force: it keeps the terminal, and when it is
    // undone the terminal goes back to what this slot found. The slot above
    // is out of the record while it is rewritten, so a signal in between
    // restores from this one.
    above->active.store(false);
    above->modes = slot->modes;
    above->active.store(true);
    slot->active.store(false);
    return;
  }
  if (slot->active.exchange(false) && put_back == PutBack::Yes) tcsetattr(slot->fd, TCSANOW, &slot->modes);
}

void arm_reset_bytes(const std::string& bytes) {
  record.reset_armed.store(false);
  record.reset_length = std::min(bytes.size(), record.reset_bytes.size());
  std::memcpy(record.reset_bytes.data(), bytes.data(), record.reset_length);
  record.reset_armed.store(true);
}

bool disarm_reset_bytes() { return record.reset_armed.exchange(false); }

void arm_held_output(int fd, const char* data, std::size_t whole, bool whole_only) {
  record.held_fd.store(-1);
  record.held_data.store(data);
  record.held_whole.store(whole);
  record.held_whole_only.store(whole_only);
  record.held_fd.store(fd);
}

void disarm_held_output() { record.held_fd.store(-1); }

EndingSignalsHeld::EndingSignalsHeld() {
  held_ = record.handlers_installed && sigprocmask(SIG_BLOCK, &record.ending, &previous_) == 0;
}

EndingSignalsHeld::~EndingSignalsHeld() {
  if (held_) sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace terminal_restore

void restore_terminal_now() {
  if (record.reset_armed.exchange(false)) write_all(STDOUT_FILENO, record.reset_bytes.data(), record.reset_length);
  for (int i = record.count.load() - 1; i >= 0; --i) {
    SavedModes& slot = record.saved[static_cast<std::size_t>(i)];
    if (slot.active.exchange(false)) tcsetattr(slot.fd, TCSANOW, &slot.modes);
  }
}

void set_signal_note(const std::string& line, const std::string& whole) {
  record.note.set("");
  record.whole_note.set("");
  if (line.empty()) return;
  record.whole_note.set(whole);
  record.note.set(line);
}

void install_terminal_restore_handlers() {
  if (record.handlers_installed) return;
  record.handlers_installed = true;
  sigemptyset(&record.ending);
  for (int sig = 1; sig < kSignalSlots; ++sig) {
    if (!ends_the_program(sig)) continue;
    struct sigaction previous {};
    if (sigaction(sig, nullptr, &previous) != 0) continue;
    // A signal the user chose to ignore (nohup) stays ignored.
    if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) continue;
    record.previous_actions[static_cast<std::size_t>(sig)] = previous;
    struct sigaction action {};
    action.sa_sigaction = on_fatal_signal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    if (sigaction(sig, &action, nullptr) == 0) sigaddset(&record.ending, sig);
  }
}

}  // namespace host
