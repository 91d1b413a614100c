#include "host/private/command_target.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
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
// How long a write that found the command no longer reading waits to see it end.
constexpr milliseconds kEndLook{200};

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

// The same as the failure's reason says it: "exited with status 1".
std::string reason_of_status(int status) {
  if (WIFSIGNALED(status)) return "was ended by signal " + std::to_string(WTERMSIG(status));
  return "exited with status " + std::to_string(WEXITSTATUS(status));
}

// What a command writes on standard error goes into a file in memory, so
// that it never blocks on a pipe nobody reads and never writes over the
// screen while the program shows it.
int memory_file() { return ::memfd_create("bv-command-messages", MFD_CLOEXEC); }

std::string contents_of(int fd) {
  std::string text;
  if (fd < 0) return text;
  char buffer[4096];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    at += n;
  }
  return text;
}

// The last line that holds anything but blanks.
std::string last_line(const std::string& text) {
  std::size_t end = text.size();
  while (end > 0) {
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r' || text[end - 1] == ' ')) --end;
    const std::size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
    const std::size_t from = start == std::string::npos ? 0 : start + 1;
    if (end > from) return text.substr(from, end - from);
    if (start == std::string::npos) break;
    end = start;
  }
  return {};
}

// Starts the program (the shell, or a program looked up on PATH) with its
// standard input on `input` and its standard error (with its standard
// output, when `output` is given) on `messages`. The command gets the default
// SIGPIPE back (this program ignores it) and its own process group, so that
// a command that never ends can be ended with all it started. Signals wait
// while it starts, so that one that ends this program finds the command's
// group remembered; the command starts with this program's mask.
pid_t start_command(const std::string& program, std::vector<std::string> argv, int input, int messages, bool output,
                    int& error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  if (messages >= 0) {
    posix_spawn_file_actions_adddup2(&actions, messages, STDERR_FILENO);
    if (output) posix_spawn_file_actions_adddup2(&actions, messages, STDOUT_FILENO);
  }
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

  std::vector<char*> pointers;
  for (std::string& word : argv) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  pid_t pid = -1;
  error = ::posix_spawnp(&pid, program.c_str(), &actions, &attr, pointers.data(), environ);
  if (error == 0) command_groups::remember(pid);
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return error == 0 ? pid : -1;
}

// How a command that started is run: by the shell, whose messages are
// passed on when it ends well, or as a program of its own, whose output and
// messages are kept for a failure alone.
enum class Started { ByShell, AsProgram };

class CommandTarget : public OutputTarget {
 public:
  // `subject` is the command as the user named it ("|lp -d office"), for
  // the failure's cause.
  CommandTarget(std::vector<std::string> argv, Started started, std::string port, std::string subject,
                CommandTimes times, std::shared_ptr<const CommandWait> wait)
      : port_(std::move(port)),
        subject_(std::move(subject)),
        started_(started),
        times_(times),
        wait_(std::move(wait)),
        messages_(memory_file()) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw_errno(errno, Target::Device, port_, subject_);
    int error = 0;
    const std::string program = started == Started::ByShell ? "/bin/sh" : argv.front();
    pid_ = start_command(program, std::move(argv), fds[0], messages_, started == Started::AsProgram, error);
    ::close(fds[0]);
    if (pid_ < 0) {
      ::close(fds[1]);
      throw RuntimeError(rt::kDeviceFault, port_ + ": cannot start the command: " + std::strerror(error),
                         {FailureCause::Kind::System, error, subject_, std::strerror(error)});
    }
    fd_ = fds[1];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
  }

  // An output dropped without a close (a cancelled job, the program being
  // taken down) waits no longer than a stall and shows nothing.
  ~CommandTarget() override {
    finish(nullptr, times_.stall_timeout_ms);
    if (messages_ >= 0) ::close(messages_);
  }

  std::size_t write(const char* data, std::size_t size) override {
    if (fd_ < 0) throw RuntimeError(rt::kDeviceFault, port_ + ": the command has ended", ended_cause("has ended"));
    long n = write_within(fd_, data, size, times_.stall_timeout_ms);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == ETIMEDOUT) {
      const std::string took = "took no byte for " + std::to_string(times_.stall_timeout_ms) + " ms";
      throw RuntimeError(rt::kDeviceFault, port_ + ": the command " + took,
                         {FailureCause::Kind::Stalled, ETIMEDOUT, subject_, took});
    }
    if (errno == EPIPE)
      throw RuntimeError(rt::kDeviceFault, port_ + ": the command stopped reading", ended_cause("stopped reading"));
    throw_errno(errno, Target::Device, port_, subject_);
  }

  void close() override {
    int status = 0;
    if (auto failure = finish(wait_.get(), times_.end_timeout_ms, &status)) {
      const std::string line = last_line(contents_of(messages_));
      const std::string reason =
          failure->starts_with("ended") ? reason_of_status(status) + (line.empty() ? "" : ": " + line) : *failure;
      throw RuntimeError(rt::kDeviceFault, port_ + ": the command " + *failure,
                         {FailureCause::Kind::CommandEnded, 0, subject_, reason});
    }
    // A command that ended well says what it had to say as it would have.
    if (started_ == Started::ByShell) {
      const std::string said = contents_of(messages_);
      if (!said.empty()) [[maybe_unused]]
        const ssize_t n = ::write(STDERR_FILENO, said.data(), said.size());
    }
  }

 private:
  // Closes the pipe, which ends the command's input, and waits for the
  // command to finish the job: a spooler may take its time, which is why this
  // wait is its own, far longer than the stall time-out of the bytes sent.
  // The program may say that it waits and give the wait up, which leaves the
  // command to finish on its own; a command still running at the end of the
  // wait is stopped and reported, so that the program never hangs on it.
  std::optional<std::string> finish(const CommandWait* wait, int limit_ms, int* ended_status = nullptr) {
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
      if (wait_for_end(pid, std::max(slice, milliseconds(0)), status)) {
        if (ended_status) *ended_status = status;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::nullopt
                                                             : std::optional<std::string>(describe_status(status));
      }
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

  // Why writing failed: a command that no longer reads has mostly ended
  // (a command not found, a queue that does not exist); a moment's look
  // tells how, without reaping it, so that close still finds it as before.
  FailureCause ended_cause(const std::string& otherwise) const {
    FailureCause cause{FailureCause::Kind::CommandEnded, EPIPE, subject_, otherwise};
    if (pid_ <= 0) return cause;
    const auto deadline = Clock::now() + kEndLook;
    for (;;) {
      siginfo_t info{};
      if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_) {
        const std::string line = last_line(contents_of(messages_));
        cause.reason = info.si_code == CLD_EXITED ? "exited with status " + std::to_string(info.si_status)
                                                  : "was ended by signal " + std::to_string(info.si_status);
        if (!line.empty()) cause.reason += ": " + line;
        return cause;
      }
      if (Clock::now() >= deadline) return cause;
      std::this_thread::sleep_for(kWaitPause);
    }
  }

  std::string port_;
  std::string subject_;
  Started started_;
  CommandTimes times_;
  std::shared_ptr<const CommandWait> wait_;
  int messages_ = -1;
  int fd_ = -1;
  pid_t pid_ = -1;
};

}  // namespace

std::unique_ptr<OutputTarget> make_command_target(const std::string& command, std::string port, CommandTimes times,
                                                  std::shared_ptr<const CommandWait> wait) {
  return std::make_unique<CommandTarget>(std::vector<std::string>{"sh", "-c", command}, Started::ByShell,
                                         std::move(port), "|" + command, times, std::move(wait));
}

std::unique_ptr<OutputTarget> make_program_target(const std::vector<std::string>& argv, std::string name,
                                                  CommandTimes times, std::shared_ptr<const CommandWait> wait) {
  std::string subject;
  for (const std::string& word : argv) subject += (subject.empty() ? "" : " ") + word;
  return std::make_unique<CommandTarget>(argv, Started::AsProgram, std::move(name), subject, times, std::move(wait));
}

}  // namespace host::detail
