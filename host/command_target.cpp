/*
 * Sends output to a shell command through a pipe on its standard input. The constructor starts the
 * command, write() feeds the pipe under the stall time, and finish() closes the pipe, waits for
 * the command and, if it overstays, ends its whole process group. Both close() and the destructor
 * go through finish(), but only close() turns a failed command into an exception. The target owns
 * the pipe's write end and the child's process id, and gives each up once.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "host/private/output_targets.h"

namespace host::detail {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kWaitPause{5};
constexpr milliseconds kTermGrace{1000};

// Waits up to `limit` for the child to end; false when it is still running.
bool wait_for_end(pid_t pid, milliseconds limit, int& status) {
  // The steady clock keeps the limit true when the system time is changed; the child is looked at
  // before the deadline, so even a limit of 0 looks once.
  const auto deadline = Clock::now() + limit;
  for (;;) {
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return true;
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      status = 0;  // reaped elsewhere: nothing to report
      return true;
    }
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kWaitPause);
  }
}

std::string describe_status(int status) {
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return "ended with status " + std::to_string(WEXITSTATUS(status));
}

class CommandTarget : public OutputTarget {
 public:
  CommandTarget(const std::string& command, std::string port, int stall_timeout_ms)
      : port_(std::move(port)), stall_timeout_ms_(stall_timeout_ms) {
    int fds[2];
    // Close-on-exec keeps the write end out of the command: holding a copy of it, the command
    // would never see its own input end. The copy made on standard input below stays open.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw_errno(errno, Target::Device, port_);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    // The command gets the default SIGPIPE back (this program ignores it), and
    // its own process group, so that a command that never ends can be ended
    // with all it started.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Group 0 makes the child's pid its group's number as well, which is why finish() can signal
    // the group as -pid.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    std::string sh = "sh", dash_c = "-c", text = command;
    std::vector<char*> argv{sh.data(), dash_c.data(), text.data(), nullptr};
    // posix_spawn returns the error number instead of setting errno, so the message below is built
    // from rc.
    int rc = ::posix_spawn(&pid_, "/bin/sh", &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(fds[0]);
    if (rc != 0) {
      ::close(fds[1]);
      pid_ = -1;
      throw RuntimeError(rt::kDeviceFault, port_ + ": cannot start the command: " + std::strerror(rc));
    }
    fd_ = fds[1];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  }

  ~CommandTarget() override { finish(); }

  std::size_t write(const char* data, std::size_t size) override {
    if (fd_ < 0) throw RuntimeError(rt::kDeviceFault, port_ + ": the command has ended");
    long n = write_within(fd_, data, size, stall_timeout_ms_);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == ETIMEDOUT)
      throw RuntimeError(rt::kDeviceFault,
                         port_ + ": the command took no byte for " + std::to_string(stall_timeout_ms_) + " ms");
    // A write can fail this way only because the constructor closed this program's copy of the
    // read end; with it open, the pipe would still have a reader.
    if (errno == EPIPE) throw RuntimeError(rt::kDeviceFault, port_ + ": the command stopped reading");
    throw_errno(errno, Target::Device, port_);
  }

  void close() override {
    if (auto failure = finish()) throw RuntimeError(rt::kDeviceFault, port_ + ": the command " + *failure);
  }

 private:
  // Closes the pipe, which ends the command's input, and waits for it. A
  // command that does not end within the stall time is ended, so that the
  // program never hangs on it.
  std::optional<std::string> finish() {
    // Both members are cleared as they are taken, so the destructor's call after close() finds
    // nothing left to close, wait for or signal.
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (pid_ <= 0) return std::nullopt;
    const pid_t pid = std::exchange(pid_, -1);
    int status = 0;
    if (wait_for_end(pid, milliseconds(stall_timeout_ms_), status))
      return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::nullopt
                                                            : std::optional<std::string>(describe_status(status));
    ::kill(-pid, SIGTERM);
    if (!wait_for_end(pid, kTermGrace, status)) {
      ::kill(-pid, SIGKILL);
      // SIGKILL cannot be caught, so this wait has no limit; it collects the child, which would
      // otherwise stay a zombie, and starts again when a signal interrupts it.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
    return "did not end within " + std::to_string(stall_timeout_ms_) + " ms and was stopped";
  }

  std::string port_;
  int stall_timeout_ms_;
  int fd_ = -1;
  pid_t pid_ = -1;
};

}  // namespace

std::unique_ptr<OutputTarget> make_command_target(const std::string& command, std::string port,
                                                  int stall_timeout_ms) {
  return std::make_unique<CommandTarget>(command, std::move(port), stall_timeout_ms);
}

}  // namespace host::detail
