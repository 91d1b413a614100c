// bvconfig in a real terminal: tmux runs it in a pane, the test types keys
// with send-keys and reads the pane with capture-pane. Proves that the keys
// and the drawing work outside the test doubles, that a resize is redrawn,
// and that the shell's terminal modes are back after every way of ending.
#include <signal.h>
#include <string.h>
#include <sys/types.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/e2e/config_fixture.h"
#include "tests/e2e/tmux.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using bvtest::kTmux;
using bvtest::Tmux;
using bvtest::wait_for_content;
using bvtest::wait_for_file;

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

// Every signal whose default action ends the program gives the terminal back
// first: its modes and the shell's own screen.
TEST(ConfigTerminal, SignalsRestoreTheTerminal) {
  if (!fs::exists(kTmux)) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    int signal;
    const char* status;
  };
  for (const Case& c : std::initializer_list<Case>{{SIGINT, "130\n"},
                                                   {SIGTERM, "143\n"},
                                                   {SIGHUP, "129\n"},
                                                   {SIGUSR1, "138\n"},
                                                   {SIGUSR2, "140\n"},
                                                   {SIGALRM, "142\n"},
                                                   {SIGVTALRM, "154\n"},
                                                   {SIGXCPU, "152\n"},
                                                   {SIGPROF, "155\n"},
                                                   {SIGRTMIN + 1, "163\n"}}) {
    SCOPED_TRACE(strsignal(c.signal));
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
