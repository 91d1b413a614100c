// bvconfig in a real terminal: tmux runs it in a pane, the test types keys
// with send-keys and reads the pane with capture-pane. Proves that the keys
// and the drawing work outside the test doubles, that a resize is redrawn,
// and that the shell's terminal modes are back after every way of ending.
#include <signal.h>
#include <sys/types.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/e2e/config_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const char* kTmux = "/usr/bin/tmux";

// A tmux server of our own, on a socket in the test's folder.
class Tmux {
 public:
  explicit Tmux(const fs::path& folder) : socket_((folder / "tmux.sock").string()) {}
  ~Tmux() { tmux({"kill-server"}); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  bvtest::RunResult tmux(std::vector<std::string> args) const {
    args.insert(args.begin(), {"-u", "-S", socket_});
    bvtest::RunOptions o;
    o.env = {{"LANG", "C.UTF-8"}};
    o.timeout_s = 20;
    return bvtest::run_program(kTmux, args, o);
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
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(50ms))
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
    const std::string children = bvtest::read_file("/proc/" + pid + "/task/" + pid + "/children");
    return static_cast<pid_t>(std::atol(children.c_str()));
  }

 private:
  std::string socket_;
};

bool wait_for_file(const fs::path& path) {
  for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;
       std::this_thread::sleep_for(50ms))
    if (fs::exists(path) && !bvtest::read_file(path).empty()) return true;
  return false;
}

bool wait_for_content(const fs::path& path, const std::string& text) {
  for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;
       std::this_thread::sleep_for(50ms))
    if (bvtest::read_file(path).find(text) != std::string::npos) return true;
  return false;
}

// The pane's shell notes its terminal modes, runs bvconfig, then notes its
// exit status and the modes again. Its own Ctrl+C trap keeps it going after
// Ctrl+C has ended the program (the program gets the default action back).
struct TerminalRun {
  TerminalRun() : tmux(dir.path()) {
    dir.write("FORM.VID", bvtest::colour_vid());
    dir.write("EPSON.DRV", bvtest::DriverBuilder().description("Epson dot matrix").bytes());
    dir.write("LASER.DRV", bvtest::DriverBuilder().description("Laser printer").bytes());
    fs::create_directory(dir / "FORMS");
    const std::string folder = dir.path().string();
    tmux.start("trap : INT; cd '" + folder + "' && stty -g > before.txt; BV_PORTS=1,2 '" + BVCONFIG_PATH +
               "'; echo $? > status.txt; stty -g > after.txt; exec sleep 60");
  }
  std::string status() const { return bvtest::read_file(dir / "status.txt"); }
  bvtest::TempDir dir;
  Tmux tmux;
};

TEST(ConfigTerminal, KeysDrawingResizeAndTheTerminalComesBack) {
  if (!fs::exists(kTmux)) GTEST_SKIP() << "tmux is not installed";
  TerminalRun t;
  ASSERT_TRUE(t.tmux.wait_for("│  │ Brevano II Configuration │  │")) << t.tmux.screen();

  t.tmux.keys({"6"});
  ASSERT_TRUE(t.tmux.wait_for("Choose Carriage Width =>")) << t.tmux.screen();
  EXPECT_NE(t.tmux.screen().find("│  │   Printer Carriage Width    │  │"), std::string::npos);
  t.tmux.keys({"3"});
  ASSERT_TRUE(wait_for_content(t.dir / "FORM.CFG", ",132,"));
  ASSERT_TRUE(t.tmux.wait_for("Printer Carriage Width", false)) << t.tmux.screen();

  t.tmux.keys({"3"});
  ASSERT_TRUE(t.tmux.wait_for("Enter Default Data Path => .")) << t.tmux.screen();
  t.tmux.keys({"C-End", "formsz", "BSpace", "Left", "Left", "M", "Enter"});
  ASSERT_TRUE(wait_for_content(t.dir / "FORM.CFG", "\"forMs\"")) << bvtest::read_file(t.dir / "FORM.CFG");

  t.tmux.keys({"5"});
  ASSERT_TRUE(t.tmux.wait_for("Available Printer Drivers:")) << t.tmux.screen();
  EXPECT_NE(t.tmux.screen().find("  LASER.DRV    - Laser printer"), std::string::npos) << t.tmux.screen();
  t.tmux.keys({"Down", "Enter"});
  ASSERT_TRUE(wait_for_content(t.dir / "FORM.CFG", "\"LASER.DRV\"")) << bvtest::read_file(t.dir / "FORM.CFG");
  ASSERT_TRUE(t.tmux.wait_for("Available Printer Drivers:", false)) << t.tmux.screen();

  // A resized terminal shows the screen again, whole, from the top.
  for (const auto& [columns, rows] : {std::pair{60, 20}, std::pair{80, 25}}) {
    t.tmux.resize(columns, rows);
    ASSERT_TRUE(t.tmux.wait_for("┌────────────────────────────────┐\n│  ┌")) << t.tmux.screen();
    const std::string screen = t.tmux.screen();
    EXPECT_EQ(screen.substr(0, screen.find('\n')), "┌────────────────────────────────┐") << screen;
    EXPECT_NE(screen.find("│  Esc - return to drawing pad   │\n└"), std::string::npos) << screen;
  }

  t.tmux.keys({"Escape"});
  ASSERT_TRUE(wait_for_file(t.dir / "after.txt")) << t.tmux.screen();
  EXPECT_EQ(t.status(), "0\n");
  EXPECT_EQ(bvtest::read_file(t.dir / "after.txt"), bvtest::read_file(t.dir / "before.txt"));
  EXPECT_TRUE(t.tmux.wait_for("Brevano II Configuration", false)) << "the shell's own screen is back";
  EXPECT_EQ(bvtest::read_file(t.dir / "FORM.CFG"), bvtest::cfg_line("forMs", "LASER.DRV", "LPT1", 132));
}

TEST(ConfigTerminal, SignalsRestoreTheTerminal) {
  if (!fs::exists(kTmux)) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    int signal;
    const char* status;
  };
  for (const Case& c : std::initializer_list<Case>{{SIGINT, "130\n"}, {SIGTERM, "143\n"}, {SIGHUP, "129\n"}}) {
    TerminalRun t;
    ASSERT_TRUE(t.tmux.wait_for("Brevano II Configuration")) << t.tmux.screen();
    t.tmux.keys({"4"});
    ASSERT_TRUE(t.tmux.wait_for("Choose Device for Output =>")) << t.tmux.screen();
    if (c.signal == SIGINT) {
      t.tmux.keys({"C-c"});
    } else {
      const pid_t pid = t.tmux.program_pid();
      ASSERT_GT(pid, 0);
      kill(pid, c.signal);
    }
    ASSERT_TRUE(wait_for_file(t.dir / "after.txt")) << c.signal << t.tmux.screen();
    EXPECT_EQ(t.status(), c.status) << c.signal;
    EXPECT_EQ(bvtest::read_file(t.dir / "after.txt"), bvtest::read_file(t.dir / "before.txt")) << c.signal;
    EXPECT_TRUE(t.tmux.wait_for("Output Devices:", false)) << c.signal << t.tmux.screen();
    EXPECT_FALSE(t.dir.exists("FORM.CFG")) << c.signal;
  }
}

}  // namespace
