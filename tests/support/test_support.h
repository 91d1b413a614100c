#pragma once
// Helpers for tests: temporary folders with real files, running the built
// programs the way a user does, and readable byte comparisons.
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/runtime_error.h"

namespace bvtest {

// A fresh folder removed when the test ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Writes bytes to a file below the folder (parent folders are created).
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

void write_file(const std::filesystem::path& path, const std::string& bytes);
// The names of the entries of a folder, sorted.
std::vector<std::string> names_in(const std::filesystem::path& folder);
std::string read_file(const std::filesystem::path& path);

struct RunResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
  long max_rss_kb = 0;  // the most memory the program held at once
};

struct RunOptions {
  std::filesystem::path cwd;
  std::map<std::string, std::string> env;  // added to a clean environment (PATH, HOME kept)
  std::string stdin_bytes;                 // standard input (a pipe, not a terminal)
  // Seconds before the program is killed; 60 when not set, so that a fixture
  // with a shorter default can tell a test's own 60 from none.
  std::optional<int> timeout_s;
  std::vector<int> closed_descriptors;     // closed in the program (2 for "2>&-")
  bool unprivileged = false;               // run as the user "nobody" even when the test is root
  // Sent to the program once this file exists (a printer command writing it, say).
  int signal = 0;
  std::filesystem::path signal_when_exists;
  // Keys typed while the program runs, as a user answers a message: each is
  // written to standard input once standard error shows its text (after the
  // place where the answer before it was given). Standard input stays open
  // until the last answer is written.
  struct Answer {
    std::string when_shown;
    std::string keys;
  };
  std::vector<Answer> answers;
};

// Runs a program with arguments; standard output and error are captured (so
// neither is a terminal).
RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const RunOptions& options);

// The built bvprint run in a folder, as a user runs it there.
RunResult run_bvprint(const std::filesystem::path& cwd, const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env = {}, const std::string& keys = "");

// The environment that loads the fault-injection library into a program
// (tests/support/fault_shim.cpp tells the rules): calls named by `rules` fail,
// and with a log file every matched call is written to it.
std::map<std::string, std::string> fault_environment(const std::string& rules,
                                                     const std::filesystem::path& log = {});

// Runs body in a child process as the user "nobody", so that permission
// checks hold for a test run as root as they do for any user; the test fails
// when the body fails. Files the body uses must be reachable by that user.
void as_unprivileged_user(const std::function<void()>& body);

// True once process pid has ended (a zombie nobody reaped has ended too).
bool has_ended(int pid);
// Waits up to `limit` for process pid to end; false when it still runs.
bool ends_within(int pid, std::chrono::milliseconds limit);

// How often `what` occurs in text.
std::size_t occurrences(const std::string& text, const std::string& what);

// "1B 45 0D 0A" style, and a side-by-side view that shows where two byte
// strings first differ.
std::string hex(const std::string& bytes);
std::string describe_difference(const std::string& expected, const std::string& actual);

// Snapshots of a screen log file, each as its rows of text (UTF-8) and rows
// of attribute hex.
struct Snapshot {
  std::vector<std::string> rows;
  std::vector<std::string> attrs;
};
std::vector<Snapshot> read_screen_log(const std::filesystem::path& path);

// The run-time error code an operation throws, or 0 when it succeeds.
template <typename F>
int code_of(F&& f) {
  try {
    f();
  } catch (const host::RuntimeError& e) {
    return e.code();
  }
  return 0;
}

}  // namespace bvtest

#define EXPECT_BYTES_EQ(expected, actual) \
  EXPECT_TRUE((expected) == (actual)) << bvtest::describe_difference((expected), (actual))
