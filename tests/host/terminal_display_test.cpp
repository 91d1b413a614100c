/*
 * Checks what the terminal display sends and whether the terminal gets its modes back, however the
 * program ends. Most tests hand a lambda to run_in_pty(), which forks, runs it on a
 * pseudo-terminal of a given size and returns the output, the way the child ended and the modes
 * before and after. The child writes marks between its steps, and pieces() cuts the output at
 * them, so that each step can be judged alone. The child's exit code tells the parent which check
 * failed, since test assertions made in the child would not reach it.
 */
#include "host/terminal_display.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/fd_keyboard.h"
#include "host/keyboard.h"
#include "host/private/terminal_restore.h"

namespace {

// The presenter runs in a child process whose standard input, output and
// error are a pseudo-terminal; the test reads what the terminal received.
struct PtyRun {
  std::string output;
  int exit_code = -1;  // -1 when the child died of a signal
  int died_of = 0;     // the signal that ended the child
  termios before{};
  termios after{};
};

const std::string kMark = "[[mark]]";

// Writes straight to the descriptor, past any stdio buffer. Output found before a mark had
// therefore left the process when that step ended.
void mark() { (void)!write(STDOUT_FILENO, kMark.data(), kMark.size()); }

// The child's return value becomes its exit code: 0 for success, 2 for no display, 3 for a wrong
// row count, 4 for lost raw mode. If openpty() fails, the default exit code of -1 makes the
// callers' checks fail.
PtyRun run_in_pty(unsigned short rows, unsigned short cols, const std::function<int()>& child) {
  PtyRun run;
  int master = -1, slave = -1;
  winsize ws{};
  ws.ws_row = rows;
  ws.ws_col = cols;
  if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) return run;
  tcgetattr(slave, &run.before);
  pid_t pid = fork();
  if (pid == 0) {
    close(master);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    // If the slave already had one of the numbers 0 to 2, closing it would close a standard
    // stream.
    if (slave > 2) close(slave);
    setenv("TERM", "xterm-256color", 1);
    // One child aborts on purpose and should leave no core file behind.
    rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // The lambda's locals are destroyed when it returns, so display and keyboard destructors run
    // first. _exit() then skips the exit handlers and stdio buffers copied from the test process,
    // which would otherwise run or print twice.
    _exit(child());
  }
  // The parent keeps its end of the slave open, so the terminal's modes can be
  // read after the child has gone.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int status = 0;
  bool exited = false;
  // Reading goes on while the child runs, because a full pseudo-terminal buffer would block its
  // writes and it would never finish.
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
      char buffer[4096];
      ssize_t n = read(master, buffer, sizeof buffer);
      if (n > 0) {
        run.output.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
    }
    // Reached when a round read nothing. After the child's end is noticed the loop goes round
    // again, so its last output is collected before this leaves.
    if (exited) break;  // drained after the child ended
    if (waitpid(pid, &status, WNOHANG) == pid) exited = true;
    if (!exited && std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      // The blocking wait reaps the killed child and fills in status, which then reports SIGKILL
      // in died_of.
      waitpid(pid, &status, 0);
      exited = true;
    }
  }
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.died_of = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  tcgetattr(slave, &run.after);
  close(slave);
  close(master);
  return run;
}

// Compares the four flag words; control characters and line speeds are left out.
bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag && a.c_cflag == b.c_cflag;
}

std::size_t count(const std::string& haystack, const std::string& needle) {
  std::size_t n = 0;
  for (std::size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) ++n;
  return n;
}

// Pieces of the output between marks.
std::vector<std::string> pieces(const std::string& output) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t at = output.find(kMark); at != std::string::npos; at = output.find(kMark, from)) {
    out.push_back(output.substr(from, at - from));
    from = at + kMark.size();
  }
  // What follows the last mark is a piece too, even when empty, so four marks give five pieces.
  out.push_back(output.substr(from));
  return out;
}

const std::string kEnterFullScreen = "\x1b[?1049h";
const std::string kLeaveFullScreen = "\x1b[?1049l";

// The attribute's high digit is the background and the low digit the foreground: 0x1E is colour 14
// on 1. 'E' and 'C' lie outside a terminal of 60 columns and 20 rows, and the clipping test looks
// for these bare letters.
host::TextScreen sample_screen() {
  host::TextScreen screen(25);
  screen.clear(0x07);
  screen.put(0, 0, 0, 0x01, 0x1E);   // ☺ yellow on blue
  screen.put(0, 1, 5, 0xDB, 0x4F);   // █ bright white on red
  screen.put(0, 2, 0, 0xC9, 0x07);   // ╔
  screen.put(0, 2, 1, 0xCD, 0x07);   // ═
  screen.put(0, 2, 2, 0x00, 0x07);   // NUL shows as a blank
  screen.put(0, 3, 79, 'E', 0x07);   // last column
  screen.put(0, 22, 70, 'C', 0x07);  // outside a small terminal
  screen.set_cursor(4, 10);
  return screen;
}

TEST(TerminalDisplay, PresentsGlyphsAndColoursRepaintsChangesAndRestores) {
  const PtyRun run = run_in_pty(25, 80, [] {
    auto display = host::make_terminal_display();
    if (!display) return 2;
    host::TextScreen screen = sample_screen();
    display->present(screen);
    mark();
    screen.put(0, 3, 3, 'Q', 0x07);
    display->present(screen);
    mark();
    display->present(screen);  // nothing changed: nothing sent
    mark();
    display->restore();
    mark();
    display->restore();  // once is enough
    return 0;
  });
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto part = pieces(run.output);
  ASSERT_EQ(part.size(), 5u) << run.output;

  EXPECT_NE(part[0].find(kEnterFullScreen), std::string::npos);
  for (const char* glyph : {"☺", "█", "╔═", "E"}) EXPECT_NE(part[0].find(glyph), std::string::npos) << glyph;
  // The terminal numbers red and blue the other way round: colour 14 is 8 + 6, 6 becomes 3, and
  // the bright foreground code is 90 + 3. Background 1 becomes 4, giving 40 + 4.
  EXPECT_NE(part[0].find("\x1b[93m"), std::string::npos) << "yellow is bright colour 11";
  EXPECT_NE(part[0].find("\x1b[44m"), std::string::npos) << "blue background";
  EXPECT_NE(part[0].find("\x1b[97m"), std::string::npos) << "bright white";
  EXPECT_NE(part[0].find("\x1b[41m"), std::string::npos) << "red background";

  EXPECT_NE(part[1].find('Q'), std::string::npos);
  EXPECT_EQ(part[1].find("☺"), std::string::npos) << "unchanged cells are not sent again";
  // Not even a cursor movement may be sent for an unchanged screen.
  EXPECT_EQ(part[2], "");

  EXPECT_NE(part[3].find(kLeaveFullScreen), std::string::npos);
  // Covers the second restore() and the display's destructor, which runs as the lambda returns.
  EXPECT_EQ(part[4], "");
  EXPECT_TRUE(same_modes(run.before, run.after));
}

TEST(TerminalDisplay, ClipsToASmallerTerminal) {
  const PtyRun run = run_in_pty(20, 60, [] {
    // The row count comes from the window size given to the pseudo-terminal.
    if (host::terminal_rows() != 20) return 3;
    auto display = host::make_terminal_display();
    if (!display) return 2;
    host::TextScreen screen = sample_screen();
    display->present(screen);
    mark();
    return 0;
  });
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const std::string shown = pieces(run.output)[0];
  EXPECT_NE(shown.find("☺"), std::string::npos);
  EXPECT_EQ(shown.find('E'), std::string::npos) << "column 80 is beyond 60 columns";
  EXPECT_EQ(shown.find('C'), std::string::npos) << "row 23 is beyond 20 rows";
}

TEST(TerminalDisplay, RestoreNowPutsTheTerminalBackOnceAndTheDisplayDoesNotRepeatIt) {
  const PtyRun run = run_in_pty(25, 80, [] {
    auto display = host::make_terminal_display();
    if (!display) return 2;
    display->present(sample_screen());
    mark();
    host::restore_terminal_now();
    mark();
    host::restore_terminal_now();
    display->restore();
    // The last restore_terminal_now() runs after the display is gone, so it must not depend on
    // that object. All four calls after the second mark share one piece, which must hold no
    // further leave sequence.
    display.reset();
    host::restore_terminal_now();
    return 0;
  });
  ASSERT_EQ(run.exit_code, 0) << run.output;
  const auto part = pieces(run.output);
  ASSERT_EQ(part.size(), 3u);
  EXPECT_NE(part[1].find(kLeaveFullScreen), std::string::npos);
  EXPECT_EQ(count(part[2], kLeaveFullScreen), 0u) << part[2];
  EXPECT_TRUE(same_modes(run.before, run.after));
}

TEST(TerminalDisplay, ASignalRestoresTheTerminalAndStillEndsTheProgram) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    const PtyRun run = run_in_pty(25, 80, [sig] {
      // An ignored signal stays ignored across fork(), as SIGHUP does under nohup, and raise()
      // would then not end the child.
      signal(sig, SIG_DFL);
      host::install_terminal_restore_handlers();
      // Both the raw mode of the keyboard and the full screen of the display are active when the
      // signal comes. No destructor runs then, so the handler has to undo both.
      auto keyboard = host::make_fd_keyboard(STDIN_FILENO);
      auto display = host::make_terminal_display();
      if (!display) return 2;
      display->present(sample_screen());
      raise(sig);
      return 0;
    });
    // The parent must see death by this very signal, not an ordinary exit, so the handler has to
    // pass the signal on. If the child survived raise(), died_of would be 0.
    EXPECT_EQ(run.died_of, sig) << run.output;
    EXPECT_NE(run.output.find(kLeaveFullScreen), std::string::npos) << sig;
    EXPECT_TRUE(same_modes(run.before, run.after)) << sig;
  }
}

TEST(TerminalDisplay, ACrashRestoresTheTerminal) {
  const PtyRun run = run_in_pty(25, 80, [] {
    host::install_terminal_restore_handlers();
    auto display = host::make_terminal_display();
    auto keyboard = host::make_fd_keyboard(STDIN_FILENO);  // made after the display this time
    if (!display) return 2;
    display->present(sample_screen());
    std::abort();
  });
  // abort() ends the child by a signal, which run_in_pty() reports as -1.
  EXPECT_NE(run.exit_code, 0);
  EXPECT_NE(run.output.find(kLeaveFullScreen), std::string::npos);
  EXPECT_TRUE(same_modes(run.before, run.after));
}

// Both objects change the same terminal, so the modes that each one finds depend on which came
// first. The four combinations of creation and ending order must all lead back to the modes found
// at the start.
TEST(TerminalDisplay, KeyboardAndDisplayEndingInEitherOrderLeaveTheTerminalAsFound) {
  for (bool keyboard_first : {true, false}) {
    for (bool keyboard_ends_first : {true, false}) {
      const PtyRun run = run_in_pty(25, 80, [=] {
        std::unique_ptr<host::Keyboard> keyboard;
        std::unique_ptr<host::Display> display;
        if (keyboard_first) keyboard = host::make_fd_keyboard(STDIN_FILENO);
        display = host::make_terminal_display();
        if (!keyboard_first) keyboard = host::make_fd_keyboard(STDIN_FILENO);
        if (!display) return 2;
        display->present(sample_screen());
        if (keyboard_ends_first) keyboard.reset();
        display.reset();
        if (keyboard) {  // still reading keys: its raw mode stays
          termios now{};
          tcgetattr(STDIN_FILENO, &now);
          // ICANON or ECHO being set here would mean that the display put the old modes back under
          // a keyboard still in use.
          if (now.c_lflag & (ICANON | ECHO)) return 4;
        }
        keyboard.reset();
        return 0;
      });
      EXPECT_EQ(run.exit_code, 0) << run.output;
      EXPECT_TRUE(same_modes(run.before, run.after))
          << "keyboard first " << keyboard_first << ", keyboard ends first " << keyboard_ends_first;
    }
  }
}

// Only standard output is replaced, by a pipe, which is enough for make_terminal_display() to
// return null and terminal_rows() to report nothing.
TEST(TerminalDisplay, NoDisplayWithoutATerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    host::restore_terminal_now();  // harmless with nothing to restore
    // Both answers are folded into the exit code, and _exit() keeps the child from returning into
    // the test runner.
    _exit(host::make_terminal_display() == nullptr && !host::terminal_rows() ? 0 : 1);
  }
  close(fds[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fds[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
