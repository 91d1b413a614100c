#include "host/fd_keyboard.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>

#include "host/key_decoder.h"
#include "host/private/terminal_restore.h"
#include "host/sparse_clock.h"

namespace host {

namespace {

using SteadyClock = std::chrono::steady_clock;
// A lone ESC is the Esc key once this long has passed without a further byte,
// as with the ESC delay of terminal libraries: escape sequences from a
// terminal arrive in one piece, far quicker than a person types.
constexpr auto kEscDelay = std::chrono::milliseconds(30);
// poll() is called for every byte string the print program sends; the file
// descriptor itself is looked at no more often than this, the clock read on
// every so many polls (SparseClock).
constexpr auto kLookInterval = std::chrono::milliseconds(5);

// Raw input, one byte at a time, no echo. Ctrl+C keeps raising SIGINT so the
// user can always end a run; Ctrl+Z is handed over as a key (26) rather than
// stopping the program with the terminal still in raw mode. Output processing
// is left alone.
termios raw_modes(termios modes) {
  modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN));
  modes.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR | IXON | ISTRIP));
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  modes.c_cc[VSUSP] = _POSIX_VDISABLE;
  return modes;
}

class FdKeyboard final : public Keyboard {
 public:
  explicit FdKeyboard(int fd) : fd_(fd) {
    if (!isatty(fd_)) return;
    termios current{};
    if (tcgetattr(fd_, &current) != 0) return;
    restore_handle_ = terminal_restore::remember_modes(fd_);
    termios raw = raw_modes(current);
    tcsetattr(fd_, TCSANOW, &raw);
  }
  ~FdKeyboard() override { terminal_restore::forget_modes(restore_handle_, terminal_restore::PutBack::Yes); }
  FdKeyboard(const FdKeyboard&) = delete;
  FdKeyboard& operator=(const FdKeyboard&) = delete;

  // Without a deadline the wait ends only with a key.
  Key wait() override { return *wait_until(std::nullopt); }

  std::optional<Key> wait_for(std::chrono::milliseconds limit) override {
    return wait_until(SteadyClock::now() + limit);
  }

  std::optional<Key> poll() override {
    if (decoder_.has_keys()) return decoder_.next();
    if (at_end_) return std::nullopt;
    // The clock itself is read only every few polls: a poll between looks
    // costs a count.
    const std::optional<SteadyClock::time_point> now = clock_.now_if_due();
    if (!now || *now - last_look_ < kLookInterval) return std::nullopt;
    look(0);
    if (decoder_.has_pending() && SteadyClock::now() - last_byte_ >= kEscDelay) decoder_.flush_pending();
    return decoder_.next();
  }

  bool input_ended() const override { return at_end_ && !decoder_.has_keys(); }

  // Keys already decoded are taken one a poll; else only the polls that read
  // the clock may look, and after the end of the input none.
  int quiet_polls() const override {
    if (decoder_.has_keys()) return 0;
    if (at_end_) return std::numeric_limits<int>::max() / 2;
    return clock_.calls_before_due();
  }
  void pass_over(int polls) override {
    if (!at_end_) clock_.pass_over(polls);
  }

 private:
  // Without a deadline only a key ends the wait; with one, the deadline or a
  // signal that interrupts the look ends it without a key.
  std::optional<Key> wait_until(std::optional<SteadyClock::time_point> deadline) {
    for (;;) {
      if (std::optional<Key> k = decoder_.next()) return k;
      if (at_end_) return kEscKey;
      auto now = SteadyClock::now();
      if (deadline && now >= *deadline) return std::nullopt;
      int timeout_ms = -1;
      if (decoder_.has_pending()) {
        auto left = kEscDelay - (now - last_byte_);
        if (left <= SteadyClock::duration::zero()) {
          decoder_.flush_pending();
          continue;
        }
        timeout_ms = milliseconds_up(left);
      }
      if (deadline) {
        const int to_deadline = milliseconds_up(*deadline - now);
        timeout_ms = timeout_ms < 0 ? to_deadline : std::min(timeout_ms, to_deadline);
      }
      if (look(timeout_ms) == Look::Interrupted && deadline) return std::nullopt;
    }
  }

  static int milliseconds_up(SteadyClock::duration duration) {
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(duration).count());
  }

  enum class Look { Done, Interrupted };
  // One poll(2) and, when bytes are there, one read(2) of what has arrived.
  Look look(int timeout_ms) {
    last_look_ = SteadyClock::now();
    pollfd p{fd_, POLLIN, 0};
    int r = ::poll(&p, 1, timeout_ms);
    if (r < 0) {
      if (errno == EINTR) return Look::Interrupted;
      if (errno != EAGAIN) end_input();
      return Look::Done;
    }
    if (r == 0) return Look::Done;
    if (p.revents & POLLNVAL) {
      end_input();
      return Look::Done;
    }
    unsigned char buffer[256];
    ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      for (ssize_t i = 0; i < n; ++i) decoder_.feed(buffer[i]);
      last_byte_ = SteadyClock::now();
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      end_input();
    }
    return Look::Done;
  }

  // What is pending becomes keys; after them only Esc comes.
  void end_input() {
    at_end_ = true;
    decoder_.flush_pending();
  }

  int fd_;
  KeyDecoder decoder_;
  bool at_end_ = false;
  SparseClock clock_;
  SteadyClock::time_point last_look_{};
  SteadyClock::time_point last_byte_{};
  int restore_handle_ = -1;
};

}  // namespace

std::unique_ptr<Keyboard> make_fd_keyboard(int fd) { return std::make_unique<FdKeyboard>(fd); }

}  // namespace host
