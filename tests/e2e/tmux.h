#pragma once
// A program in a real terminal: a tmux server of the test's own runs it in a
// pane, the test types keys with send-keys and reads the pane with
// capture-pane.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/test_support.h"

namespace bvtest {

inline const char* kTmux = "/usr/bin/tmux";

// A tmux server of our own, on a socket in the test's folder.
class Tmux {
 public:
  explicit Tmux(const std::filesystem::path& folder) : socket_((folder / "tmux.sock").string()) {}
  ~Tmux() { tmux({"kill-server"}); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  RunResult tmux(std::vector<std::string> args) const {
    args.insert(args.begin(), {"-u", "-S", socket_});
    RunOptions o;
    o.env = {{"LANG", "C.UTF-8"}};
    o.timeout_s = 20;
    return run_program(kTmux, args, o);
  }
  void start(const std::string& command) const {
    tmux({"new-session", "-d", "-x", "80", "-y", "25", "-s", "t", command});
  }
  void keys(const std::vector<std::string>& keys) const {
    std::vector<std::string> args = {"send-keys", "-t", "t"};
    args.insert(args.end(), keys.begin(), keys.end());
    tmux(args);
  }
  std::string screen() const { return tmux({"capture-pane", "-p", "-t", "t"}).out; }
  // Waits until the pane shows text (or, with shown false, no longer shows it).
  bool wait_for(const std::string& text, bool shown = true) const {
    for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10); std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(std::chrono::milliseconds(50)))
      if ((screen().find(text) != std::string::npos) == shown) return true;
    return false;
  }
  void resize(int columns, int rows) const {
    tmux({"resize-window", "-t", "t", "-x", std::to_string(columns), "-y", std::to_string(rows)});
  }
  // The process running in the pane's shell.
  pid_t program_pid() const {
    const std::string shell = tmux({"display-message", "-p", "-t", "t", "#{pane_pid}"}).out;
    const std::string pid = shell.substr(0, shell.find('\n'));
    const std::string children = read_file("/proc/" + pid + "/task/" + pid + "/children");
    return static_cast<pid_t>(std::atol(children.c_str()));
  }

 private:
  std::string socket_;
};

inline bool wait_for_file(const std::filesystem::path& path) {
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10); std::chrono::steady_clock::now() < end;
       std::this_thread::sleep_for(std::chrono::milliseconds(50)))
    if (std::filesystem::exists(path) && !read_file(path).empty()) return true;
  return false;
}

inline bool wait_for_content(const std::filesystem::path& path, const std::string& text) {
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10); std::chrono::steady_clock::now() < end;
       std::this_thread::sleep_for(std::chrono::milliseconds(50)))
    if (read_file(path).find(text) != std::string::npos) return true;
  return false;
}

}  // namespace bvtest
