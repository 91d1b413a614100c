#include "host/private/command_target.h"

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

#include "host/private/command_groups.h"
#include "host/private/fd_target.h"
#include "host/runtime_error.h"

namespace host::detail {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kWaitPause{5};
constexpr milliseconds kTermGrace{1000};
// A command that ends this quickly after its input is not announced: most
// spoolers take the job at once, and the message line stays as it was.
constexpr milliseconds kAnnounceAfter{500};
constexpr milliseconds kGiveUpInterval{50};

// Waits up to `limit` for the child to end; false when it is still running.
bool wait_for_end(pid_t pid, milliseconds limit, int& status) {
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

// Starts /bin/sh -c command with its standard input on `input`. The command
// gets the default SIGPIPE back (this program ignores it) and its own process
// group, so that a command that never ends can be ended with all it started.
// Signals wait while it starts, so that one that ends this program finds the
// command's group remembered; the command starts with this program's mask.
pid_t start_command(const std::string& command, int input, int& error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  sigset_t all, previous, defaults;
  sigfillset(&all);
  ::sigprocmask(SIG_BLOCK, &all, &previous);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &previous);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  std::string sh = "sh", dash_c = "-c", text = command;
  std::vector<char*> argv{sh.data(), dash_c.data(), text.data(), nullptr};
  pid_t pid = -1;
  error = ::posix_spawn(&pid, "/bin/sh", &actions, &attr, argv.data(), environ);
  if (error == 0) command_groups::remember(pid);
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return error == 0 ? pid : -1;
}

class CommandTarget : public OutputTarget {
 public:
  CommandTarget(const std::string& command, std::string port, CommandTimes times,
                std::shared_ptr<const CommandWait> wait)
      : port_(std::move(port)), times_(times), wait_(std::move(wait)) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw_errno(errno, Target::Device, port_);
    int error = 0;
    pid_ = start_command(command, fds[0], error);
    ::close(fds[0]);
    if (pid_ < 0) {
      ::close(fds[1]);
      throw RuntimeError(rt::kDeviceFault, port_ + ": cannot start the command: " + std::strerror(error));
    }
    fd_ = fds[1];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  }

  // An output dropped without a close (a cancelled job, the program being
  // taken down) waits no longer than a stall and shows nothing.
  ~CommandTarget() override { finish(nullptr, times_.stall_timeout_ms); }

  std::size_t write(const char* data, std::size_t size) override {
    if (fd_ < 0) throw RuntimeError(rt::kDeviceFault, port_ + ": the command has ended");
    long n = write_within(fd_, data, size, times_.stall_timeout_ms);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == ETIMEDOUT)
      throw RuntimeError(rt::kDeviceFault,
                         port_ + ": the command took no byte for " + std::to_string(times_.stall_timeout_ms) + " ms");
    if (errno == EPIPE) throw RuntimeError(rt::kDeviceFault, port_ + ": the command stopped reading");
    throw_errno(errno, Target::Device, port_);
  }

  void close() override {
    if (auto failure = finish(wait_.get(), times_.end_timeout_ms))
      throw RuntimeError(rt::kDeviceFault, port_ + ": the command " + *failure);
  }

 private:
  // Closes the pipe, which ends the command's input, and waits for the
  // command to finish the job: a spooler may take its time, which is why this
  // wait is its own, far longer than the stall time-out of the bytes sent.
  // The program may say that it waits and give the wait up, which leaves the
  // command to finish on its own; a command still running at the end of the
  // wait is stopped and reported, so that the program never hangs on it.
  std::optional<std::string> finish(const CommandWait* wait, int limit_ms) {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (pid_ <= 0) return std::nullopt;
    const pid_t pid = std::exchange(pid_, -1);
    struct Forget {
      pid_t group;
      ~Forget() { command_groups::forget(group); }
    } forget{pid};
    int status = 0;
    const auto start = Clock::now();
    const auto deadline = start + milliseconds(limit_ms);
    bool announced = false;
    for (auto asked = start;;) {
      const auto slice = std::min(kGiveUpInterval, std::chrono::ceil<milliseconds>(deadline - Clock::now()));
      if (wait_for_end(pid, std::max(slice, milliseconds(0)), status))
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::nullopt
                                                             : std::optional<std::string>(describe_status(status));
      const auto now = Clock::now();
      if (now >= deadline) break;
      if (!wait || now - start < kAnnounceAfter) continue;
      if (!announced && wait->begins) wait->begins();
      announced = true;
      if (wait->give_up && now - asked >= kGiveUpInterval) {
        asked = now;
        if (wait->give_up()) return std::nullopt;
      }
    }
    ::kill(-pid, SIGTERM);
    if (!wait_for_end(pid, kTermGrace, status)) {
      ::kill(-pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
    return "did not end within " + std::to_string(limit_ms) + " ms and was stopped";
  }

  std::string port_;
  CommandTimes times_;
  std::shared_ptr<const CommandWait> wait_;
  int fd_ = -1;
  pid_t pid_ = -1;
};

}  // namespace

std::unique_ptr<OutputTarget> make_command_target(const std::string& command, std::string port, CommandTimes times,
                                                  std::shared_ptr<const CommandWait> wait) {
  return std::make_unique<CommandTarget>(command, std::move(port), times, std::move(wait));
}

}  // namespace host::detail
