/*
 * Gives tests temporary folders, child processes and byte comparisons. The centre is run_program,
 * which forks a program onto three pipes and then, in a single poll loop, feeds its input,
 * collects both outputs, sends a signal and enforces a deadline before reaping it. run_bvprint is
 * a thin call to it, and the map from fault_environment is meant to be passed in as its
 * environment. Code that runs as another user goes through drop_privileges in the forked child, so
 * the test process keeps its own rights.
 */
#include "tests/support/test_support.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace bvtest {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device rd;
  // create_directory returns false for a name already taken as well as for an error, so either one
  // leads to another random name.
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path p = fs::temp_directory_path() / ("bvtest-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
    std::error_code ec;
    if (fs::create_directory(p, ec)) {
      // The canonical form has no symbolic links, so it matches what a program started in the
      // folder gets from getcwd.
      path_ = fs::canonical(p);
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
  std::error_code ec;
  // Give back write permission first, so read-only fixtures can be removed.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator(); ++it)
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  // The error_code form keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& bytes) const { write_file(path_ / name, bytes); }
std::string TempDir::read(const std::string& name) const { return read_file(path_ / name); }
bool TempDir::exists(const std::string& name) const { return fs::exists(path_ / name); }

void write_file(const fs::path& path, const std::string& bytes) {
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) throw std::runtime_error("cannot write " + path.string());
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A file that cannot be opened reads as empty; has_ended and read_screen_log build on that.
std::string read_file(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return {};
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

namespace {

constexpr int kDefaultTimeoutSeconds = 60;

// The unprivileged user: "nobody", or its usual number where the system has no such entry.
void drop_privileges() {
  // Without root there is nothing to give up, and the calls below would be refused.
  if (geteuid() != 0) return;
  uid_t uid = 65534;
  gid_t gid = 65534;
  if (const passwd* pw = getpwnam("nobody")) {
    uid = pw->pw_uid;
    gid = pw->pw_gid;
  }
  // The order matters: once setuid has given up root, the process may no longer change its groups.
  // _exit leaves the forked child without running the exit handlers and static destructors it
  // inherited from the test.
  if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(125);
}

// The program as the unprivileged user can start it. The build tree may lie
// in a folder only its owner can enter (a checkout under `mktemp -d`), so the
// program is copied once into a temporary folder everybody can read.
std::string reachable_copy(const std::string& program) {
  if (geteuid() != 0) return program;
  // Both statics last until the test process exits, so a program is copied once however many tests
  // run it.
  static TempDir folder;
  static std::map<std::string, std::string> copies;
  if (auto found = copies.find(program); found != copies.end()) return found->second;
  constexpr fs::perms kEverybody = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec;
  // One subfolder per program, so that the copy keeps the program's own name.
  const fs::path where = folder.path() / std::to_string(copies.size());
  fs::create_directory(where);
  const fs::path copy = where / fs::path(program).filename();
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
  // Set explicitly because the umask may have removed these bits; the user needs execute
  // permission on both folders to reach the copy.
  for (const fs::path& p : {folder.path(), where, copy}) fs::permissions(p, kEverybody);
  return copies[program] = copy.string();
}

// Makes one read of at most 64 KiB. Zero bytes means every writer has closed the pipe; an
// interrupted or not-ready read leaves it open for the next round.
void drain(int fd, std::string& into, bool& open) {
  char buf[65536];
  ssize_t n = read(fd, buf, sizeof buf);
  if (n > 0)
    into.append(buf, static_cast<std::size_t>(n));
  else if (n == 0 || (errno != EINTR && errno != EAGAIN))
    open = false;
}

}  // namespace

RunResult run_program(const std::string& program_path, const std::vector<std::string>& args,
                      const RunOptions& options) {
  // Done before the fork, so the copy is made with the test's own rights and the parent remembers
  // it.
  const std::string program = options.unprivileged ? reachable_copy(program_path) : program_path;
  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) throw std::runtime_error("pipe");
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // The duplicates on 0, 1 and 2 remain. Had the child kept in_pipe[1], it would hold its own
    // standard input open and never see its end.
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
    for (int fd : options.closed_descriptors) close(fd);
    // The folder is entered before the rights are dropped, so root can start the program in a
    // folder the other user could not enter. A relative program path is resolved from here by
    // execve.
    if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
    if (options.unprivileged) drop_privileges();
    std::vector<std::string> env_strings;
    // A variable also given in options.env is skipped here, so the test's value is the only one in
    // the list.
    for (const char* keep : {"PATH", "HOME", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
      if (const char* v = std::getenv(keep); v && !options.env.count(keep))
        env_strings.push_back(std::string(keep) + "=" + v);
    for (const auto& [k, v] : options.env) env_strings.push_back(k + "=" + v);
    // The pointers refer into env_strings, which must be complete by now, since a growing vector
    // would move its strings.
    std::vector<char*> envp;
    for (auto& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv_strings{program};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argv_strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // The parent drops the child's ends; while it held a write end of the output pipes, read would
  // never report their end.
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  // Writing to a program that has already ended then fails with EPIPE instead of killing the test.
  signal(SIGPIPE, SIG_IGN);
  // A blocking write of a large input could wait on a program that is itself waiting for its
  // output to be read.
  fcntl(in_pipe[1], F_SETFL, O_NONBLOCK);

  RunResult r;
  std::string typed = options.stdin_bytes;
  std::size_t written = 0;
  std::size_t answered = 0;     // answers written so far
  std::size_t answered_at = 0;  // where in standard error the last answer was given
  bool in_open = true, out_open = true, err_open = true;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_s.value_or(kDefaultTimeoutSeconds));
  bool signal_sent = options.signal == 0;
  // Runs until both outputs are closed, not until the program exits: a background process that
  // inherited them keeps the loop going up to the deadline.
  while (out_open || err_open) {
    if (!signal_sent && fs::exists(options.signal_when_exists)) {
      kill(pid, options.signal);
      signal_sent = true;
    }
    if (answered < options.answers.size()) {
      const RunOptions::Answer& next = options.answers[answered];
      // Searching from the end of the previous match makes a repeated message count anew. If
      // "Retry?" is found at 10, the next search starts at 16.
      const std::size_t at = r.err.find(next.when_shown, answered_at);
      if (at != std::string::npos) {
        typed += next.keys;
        answered_at = at + next.when_shown.size();
        ++answered;
      }
    }
    // Closing the pipe is how the program learns its input has ended, so it waits for the last
    // answer.
    if (in_open && written == typed.size() && answered == options.answers.size()) {
      close(in_pipe[1]);
      in_open = false;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      r.err += "\n[test harness: program killed after timeout]";
      break;
    }
    pollfd fds[3];
    int n = 0;
    int out_i = -1, err_i = -1, in_i = -1;
    if (out_open) { fds[n] = {out_pipe[0], POLLIN, 0}; out_i = n++; }
    if (err_open) { fds[n] = {err_pipe[0], POLLIN, 0}; err_i = n++; }
    // An empty pipe is always writable, so polling it with nothing to write would make the loop
    // spin.
    if (in_open && written < typed.size()) { fds[n] = {in_pipe[1], POLLOUT, 0}; in_i = n++; }
    // The 50 ms limit brings the signal file and the deadline round again even when the program is
    // silent.
    if (poll(fds, static_cast<nfds_t>(n), 50) < 0 && errno != EINTR) break;
    if (out_i >= 0 && fds[out_i].revents) drain(out_pipe[0], r.out, out_open);
    if (err_i >= 0 && fds[err_i].revents) drain(err_pipe[0], r.err, err_open);
    if (in_i >= 0 && fds[in_i].revents) {
      if (fds[in_i].revents & (POLLERR | POLLHUP)) {
        in_open = false;
      } else {
        ssize_t w = write(in_pipe[1], typed.data() + written, typed.size() - written);
        if (w > 0) written += static_cast<std::size_t>(w);
        if (w < 0 && errno != EAGAIN && errno != EINTR) in_open = false;
      }
      if (!in_open) close(in_pipe[1]);
    }
  }
  if (in_open) close(in_pipe[1]);
  close(out_pipe[0]);
  close(err_pipe[0]);
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this one child, where RUSAGE_CHILDREN would give the largest of all
  // children reaped so far.
  wait4(pid, &status, 0, &usage);
  r.max_rss_kb = usage.ru_maxrss;
  // A program killed at the deadline by SIGKILL (9) gives 137.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

RunResult run_bvprint(const fs::path& cwd, const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env, const std::string& keys) {
  RunOptions o;
  o.cwd = cwd;
  o.env = env;
  o.stdin_bytes = keys;
  return run_program(BVPRINT_PATH, args, o);
}

std::map<std::string, std::string> fault_environment(const std::string& rules, const fs::path& log) {
  std::map<std::string, std::string> env{{"LD_PRELOAD", BV_FAULT_SHIM_PATH}, {"BV_FAULT", rules}};
  if (!log.empty()) env["BV_FAULT_LOG"] = log.string();
  // A sanitized program wants its runtime first among the loaded libraries;
  // the fault library before it is harmless.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // Options already set are kept in front: "a=1" becomes "a=1:verify_asan_link_order=0".
  env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "verify_asan_link_order=0";
  return env;
}

void as_unprivileged_user(const std::function<void()>& body) {
  // Output still buffered at the fork would be printed by both processes.
  std::fflush(stdout);
  pid_t pid = fork();
  ASSERT_GE(pid, 0) << "fork";
  if (pid == 0) {
    drop_privileges();
    body();
    std::fflush(stdout);
    // Failures recorded in the child are lost to the parent's copy of the test, so the exit status
    // carries them.
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged part failed (status " << status
                                                             << ")";
}

bool has_ended(int pid) {
  const std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  if (stat.empty()) return true;
  // The command name stands in parentheses and may itself hold spaces or parentheses, so the last
  // one counts. In "42 (a b) Z 1" it is at 7 and the state at 9.
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && (stat[close + 2] == 'Z' || stat[close + 2] == 'X');
}

bool ends_within(int pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!has_ended(pid)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // Matches do not overlap: "aa" occurs once in "aaa". `what` must not be empty, as its length is
  // the step.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

std::string hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) s += ' ';
    // Unsigned, so that bytes from 80 up do not give a negative index.
    auto b = static_cast<unsigned char>(bytes[i]);
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

std::string describe_difference(const std::string& expected, const std::string& actual) {
  std::size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  // Shows up to 16 equal bytes before the difference: at byte 20 the view starts at 4. When one
  // string is the start of the other, the difference is at the shorter length.
  std::size_t from = i > 16 ? i - 16 : 0;
  std::ostringstream s;
  s << "lengths " << expected.size() << " (expected) and " << actual.size() << " (actual); first difference at byte "
    << i << "\n  expected[" << from << "..]: " << hex(expected.substr(std::min(from, expected.size()), 48))
    << "\n  actual  [" << from << "..]: " << hex(actual.substr(std::min(from, actual.size()), 48));
  return s.str();
}

std::vector<Snapshot> read_screen_log(const fs::path& path) {
  std::vector<Snapshot> shots;
  std::istringstream in(read_file(path));
  std::string line;
  Snapshot cur;
  bool in_attrs = false;
  while (std::getline(in, line)) {
    if (line == "\f") {
      // Only a form feed line completes a snapshot, so rows after the last one are not returned.
      shots.push_back(cur);
      cur = {};
      in_attrs = false;
    } else if (line == "--" && !in_attrs) {
      in_attrs = true;
    } else if (in_attrs) {
      cur.attrs.push_back(line);
    } else {
      cur.rows.push_back(line);
    }
  }
  return shots;
}

}  // namespace bvtest
