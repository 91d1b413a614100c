// bvprint ended by a signal in a real terminal (tmux), while it sends a long
// data run to a slow printer command and while a message waits for a key:
// the shell gets its terminal modes back, the exit status tells the signal,
// the terminal says what was not printed, and the printer command ends too.
// bvpreview waiting for its last key gives the terminal back the same way.
#include <signal.h>
#include <string.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/e2e/demo_folder.h"
#include "tests/e2e/preview_fixture.h"
#include "tests/e2e/tmux.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(Signals, APrintRunEndedByASignalGivesTheTerminalBackAndSaysWhatWasLost) {
  if (!fs::exists(bvtest::kTmux)) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    const char* what;
    int signal;
    std::string mapping;  // BV_LPT1
    std::string shown;    // on the screen when the signal comes
  };
  // A printer command that takes nothing: the run waits in the middle of
  // sending. An unmapped port: message 99 waits for a key.
  const std::string slow = "|echo $$ > command.pid; exec sleep 30";
  const Case cases[] = {
      {"Ctrl+C while sending", SIGINT, slow, "[ESC] to Abort Printing"},
      {"SIGTERM while sending", SIGTERM, slow, "[ESC] to Abort Printing"},
      {"SIGHUP while sending", SIGHUP, slow, "[ESC] to Abort Printing"},
      {"SIGTERM while a message waits", SIGTERM, "", "[any key to continue]"},
      {"SIGUSR1 while sending", SIGUSR1, slow, "[ESC] to Abort Printing"},
      {"SIGALRM while a message waits", SIGALRM, "", "[any key to continue]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bvtest::DemoFolder d;
    d.tagged_data_run(40);
    d.print_to("LPT1");
    bvtest::Tmux tmux(d.dir.path());
    // The pane's shell notes its terminal modes, runs bvprint, then notes its
    // exit status and the modes again; its own Ctrl+C trap keeps it going.
    tmux.start("trap : INT; cd '" + d.dir.path().string() + "' && stty -a > before.txt; BV_LPT1='" + c.mapping +
               "' BV_DEVICE_TIMEOUT_MS=60000 '" + BVPRINT_PATH +
               "' DEMO /DAT /P; echo $? > status.txt; stty -a > after.txt; exec sleep 60");
    ASSERT_TRUE(tmux.wait_for(c.shown)) << tmux.screen();
    if (c.signal == SIGINT) {
      tmux.keys({"C-c"});
    } else {
      const pid_t pid = tmux.program_pid();
      ASSERT_GT(pid, 0);
      ::kill(pid, c.signal);
    }
    ASSERT_TRUE(bvtest::wait_for_file(d.dir / "after.txt")) << tmux.screen();
    EXPECT_EQ(d.dir.read("status.txt"), std::to_string(128 + c.signal) + "\n");
    EXPECT_NE(d.dir.read("before.txt").find(" icanon "), std::string::npos) << d.dir.read("before.txt");
    EXPECT_EQ(d.dir.read("after.txt"), d.dir.read("before.txt")) << "the terminal's modes are back";
    EXPECT_TRUE(tmux.wait_for("Printing cut short by a signal: the form being printed was not sent whole"))
        << tmux.screen();
    EXPECT_EQ(tmux.screen().find(c.shown), std::string::npos) << "the shell's own screen is back";
    if (!c.mapping.empty()) {
      const pid_t command = static_cast<pid_t>(std::atol(d.dir.read("command.pid").c_str()));
      ASSERT_GT(command, 0);
      EXPECT_TRUE(bvtest::ends_within(command, 5s)) << "the printer command is still running";
      if (!bvtest::has_ended(command)) ::kill(command, SIGKILL);
    }
  }
}

// A data run into a disk file ended by a signal: the forms the file was
// still to get in its next block are written from the signal path, so the
// file holds every form printed whole and nothing of the form being printed,
// and standard error says so. The signal comes while a record is read.
TEST(Signals, ADataRunToADiskFileEndedByASignalLeavesEveryWholeForm) {
  bvtest::DemoFolder d;
  d.tagged_data_run(400);
  d.print_to("OUT.PRN");
  ASSERT_EQ(d.print({"DEMO", "/DAT", "/P"}).status, 0);
  const std::string whole_run = d.dir.read("OUT.PRN");
  fs::remove(d.dir / "OUT.PRN");
  for (const int after : {20000, 70000}) {
    SCOPED_TRACE(after);
    bvtest::RunOptions o;
    o.env = bvtest::fault_environment("read:*/DEMO.DAT:SIGTERM:after=" + std::to_string(after));
    const bvtest::RunResult r = d.print({"DEMO", "/DAT", "/P"}, o);
    EXPECT_EQ(r.status, 128 + SIGTERM) << r.err;
    const std::string printed = d.dir.read("OUT.PRN");
    fs::remove(d.dir / "OUT.PRN");
    ASSERT_GT(printed.size(), 128u * 1024) << "some forms were still held";
    ASSERT_LT(printed.size(), whole_run.size());
    EXPECT_EQ(printed, whole_run.substr(0, printed.size()));
    EXPECT_EQ(bvtest::occurrences(printed, "<J>"), bvtest::occurrences(printed, "</J>")) << "a form in part";
    EXPECT_EQ(printed.substr(printed.size() - 4), "</J>");
    EXPECT_NE(r.err.find("Printing cut short by a signal: every form printed whole is in the file, the form being "
                         "printed is not"),
              std::string::npos)
        << r.err;
  }
}

TEST(Signals, ThePreviewWaitingForItsLastKeyGivesTheTerminalBack) {
  if (!fs::exists(bvtest::kTmux)) GTEST_SKIP() << "tmux is not installed";
  for (int sig : {SIGTERM, SIGUSR2, SIGVTALRM}) {
    SCOPED_TRACE(strsignal(sig));
    bvtest::PreviewFolder f;
    bvtest::Tmux tmux(f.dir.path());
    tmux.start("cd '" + f.dir.path().string() + "' && stty -g > before.txt; '" + BVPREVIEW_PATH +
               "' BOX --png page.png; echo $? > status.txt; stty -g > after.txt; exec sleep 60");
    ASSERT_TRUE(bvtest::wait_for_file(f.dir / "before.txt"));
    // The preview has drawn and waits for a key once it has made the terminal raw.
    const std::string tty = tmux.tmux({"display-message", "-p", "-t", "t", "#{pane_tty}"}).out;
    bvtest::RunOptions o;
    bool raw = false;
    for (int tries = 0; tries < 200 && !raw; ++tries) {
      raw = bvtest::run_program("/bin/stty", {"-g", "-F", tty.substr(0, tty.find('\n'))}, o).out !=
            f.dir.read("before.txt");
      if (!raw) std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(raw) << "the preview never made the terminal raw";
    const pid_t pid = tmux.program_pid();
    ASSERT_GT(pid, 0);
    ::kill(pid, sig);
    ASSERT_TRUE(bvtest::wait_for_file(f.dir / "after.txt")) << tmux.screen();
    EXPECT_EQ(f.dir.read("status.txt"), std::to_string(128 + sig) + "\n");
    EXPECT_EQ(f.dir.read("after.txt"), f.dir.read("before.txt")) << "the terminal's modes are back";
  }
}

// A run started with SIGHUP ignored (nohup) keeps it ignored: closing its
// terminal does not end it, and the printer gets the whole job.
TEST(Signals, ANohupRunOutlivesItsTerminal) {
  if (!fs::exists(bvtest::kTmux)) GTEST_SKIP() << "tmux is not installed";
  bvtest::DemoFolder d;
  d.print_to("LPT1");
  bvtest::RunOptions to_file;
  to_file.env = {{"BV_LPT1", (d.dir / "expected.prn").string()}};
  ASSERT_EQ(d.print({"DEMO", "/DAT", "/P"}, to_file).status, 0);
  d.dir.write("run.sh", "BV_LPT1='|echo $$ > command.pid; sleep 2; cat > got.prn' '" + std::string(BVPRINT_PATH) +
                            "' DEMO /DAT /P\necho $? > status.txt\n");
  bvtest::Tmux tmux(d.dir.path());
  tmux.start("cd '" + d.dir.path().string() + "' && nohup sh run.sh; exec sleep 60");
  ASSERT_TRUE(bvtest::wait_for_file(d.dir / "command.pid")) << tmux.screen();
  tmux.tmux({"kill-server"});  // the terminal closes: its processes get SIGHUP
  ASSERT_TRUE(bvtest::wait_for_file(d.dir / "status.txt"));
  EXPECT_EQ(d.dir.read("status.txt"), "0\n");
  EXPECT_BYTES_EQ(d.dir.read("expected.prn"), d.dir.read("got.prn"));
}

}  // namespace

