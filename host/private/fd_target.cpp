/*
 * Writes to a descriptor with a limit on how long it may take nothing. write_within does the
 * waiting and reports through errno; FdTarget::write turns that into a run-time error chosen by
 * the target's kind and, for a printer, by its status. A write may take only part of the bytes, so
 * the count returned can be less than the size given. The target holds the descriptor until it is
 * closed or destroyed, and -1 marks it closed.
 */
#include "host/private/fd_target.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

#include "host/private/printer_status.h"

namespace host::detail {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Some printer drivers (the parallel port's) cannot be polled: poll says
// ready while write refuses. Waiting this long between tries keeps such a
// wait from spinning.
constexpr milliseconds kRetryPause{10};

// What the descriptor is, not what it was called: a port mapped to a file is
// a regular file, a disk file name that is a named pipe is none.
bool is_regular(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

class FdTarget : public OutputTarget {
 public:
  FdTarget(int fd, std::string name, std::string subject, Target kind, bool printer, int stall_timeout_ms)
      : fd_(fd),
        name_(std::move(name)),
        subject_(std::move(subject)),
        kind_(kind),
        printer_(printer),
        stall_timeout_ms_(stall_timeout_ms),
        regular_(is_regular(fd)) {}
  ~FdTarget() override {
    // A destructor must not throw, so a failing close is reported only through close().
    if (fd_ >= 0) ::close(fd_);
  }

  std::size_t write(const char* data, std::size_t size) override {
    if (fd_ < 0) throw RuntimeError(kind_ == Target::Disk ? rt::kBadFileMode : rt::kDeviceFault, name_ + ": closed");
    long n = write_within(fd_, data, size, stall_timeout_ms_);
    if (n >= 0) return static_cast<std::size_t>(n);
    // Copied at once: building the strings and asking the printer's status below can change errno.
    const int err = errno;
    if (err == ETIMEDOUT) {
      const std::string took = "took no byte for " + std::to_string(stall_timeout_ms_) + " ms";
      throw RuntimeError(kind_ == Target::Disk ? rt::kDiskNotReady : rt::kDeviceFault, name_ + ": " + took,
                         {FailureCause::Kind::Stalled, ETIMEDOUT, subject_, took});
    }
    // An EIO without paper out goes on to the general error below.
    if (printer_ && err == EIO && failed_printer_write_code(err, printer_status_of_fd(fd_)) == rt::kOutOfPaper)
      throw RuntimeError(rt::kOutOfPaper, name_ + ": out of paper",
                         {FailureCause::Kind::System, EIO, subject_, "out of paper"});
    throw_errno(err, kind_, name_, subject_);
  }

  bool is_regular_file() const override { return regular_; }
  int descriptor() const override { return fd_; }
  std::optional<FileId> file() const override {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return std::nullopt;
    return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  }

  void close() override {
    if (fd_ < 0) return;
    // Cleared before closing, so that a failed close is not repeated on a number that may by then
    // belong to another file. Linux has released the descriptor even on EINTR.
    int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) throw_errno(errno, kind_, name_, subject_);
  }

 private:
  int fd_;
  std::string name_;
  std::string subject_;
  Target kind_;
  bool printer_;
  int stall_timeout_ms_;
  bool regular_;
};

}  // namespace

long write_within(int fd, const char* data, std::size_t size, int stall_timeout_ms) {
  if (size == 0) return 0;
  // Set once: interrupted calls and retries do not extend the wait.
  const auto deadline = Clock::now() + milliseconds(stall_timeout_ms);
  bool poll_said_ready = false;
  for (;;) {
    ssize_t n = ::write(fd, data, size);
    if (n > 0) return static_cast<long>(n);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
    // Checked after a write was tried, so even a timeout of 0 gives the descriptor one chance.
    if (left.count() <= 0) {
      errno = ETIMEDOUT;
      return -1;
    }
    // Poll promised room and the write still refused, so pause instead of polling again. With 4 ms
    // left the pause is 4 ms, not 10.
    if (poll_said_ready) {
      std::this_thread::sleep_for(std::min(left, kRetryPause));
      poll_said_ready = false;
      continue;
    }
    pollfd p{fd, POLLOUT, 0};
    int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) return -1;
    // After a timeout (0) or EINTR (-1) this is false; the loop tries one more write before it
    // looks at the deadline.
    poll_said_ready = ready > 0;
  }
}

std::unique_ptr<OutputTarget> make_fd_target(int fd, std::string name, std::string subject, Target kind, bool printer,
                                             int stall_timeout_ms) {
  return std::make_unique<FdTarget>(fd, std::move(name), std::move(subject), kind, printer, stall_timeout_ms);
}

}  // namespace host::detail
