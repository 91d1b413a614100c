/*
 * Checks the two keyboards behind wait() and poll(): a scripted one that replays pushed keys, and
 * one that reads a file descriptor. Once its keys are used up, wait() goes on answering Esc while
 * poll() answers nothing, so a waiting program can leave and a polling one sees no false key
 * press. The descriptor tests feed bytes through a pipe, or through a pseudo-terminal where the
 * terminal modes matter.
 */
#include "host/fd_keyboard.h"
#include "host/keyboard.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace {

using host::Key;

TEST(ScriptedKeyboard, WaitsTakeKeysInOrderThenEsc) {
  host::ScriptedKeyboard k;
  k.push(Key{'y', 0});
  k.push(host::extended_key(host::scan::kF1), 5);  // a wait does not hold back
  EXPECT_EQ(k.wait(), (Key{'y', 0}));
  EXPECT_EQ(k.wait(), host::extended_key(host::scan::kF1));
  EXPECT_TRUE(k.exhausted());
  EXPECT_EQ(k.wait(), host::kEscKey);
  EXPECT_EQ(k.wait(), host::kEscKey);
  // The two Esc answers after the script ran out count as waits too: two keys and two Escs make
  // four.
  EXPECT_EQ(k.waits(), 4);
}

TEST(ScriptedKeyboard, PollsSeeAHeldBackKeyOnlyFromItsPollOn) {
  host::ScriptedKeyboard k;
  k.push(host::kEscKey, 3);
  EXPECT_FALSE(k.poll());
  EXPECT_FALSE(k.poll());
  EXPECT_EQ(k.poll(), host::kEscKey);
  EXPECT_FALSE(k.poll());  // exhausted: nothing more, and no Esc
  // Polls that found nothing are counted as well, which is how a hold-back of 3 is measured: two
  // empty polls, then the key.
  EXPECT_EQ(k.polls(), 4);
  EXPECT_EQ(k.waits(), 0);
}

// A pipe whose write end the test controls.
struct Pipe {
  // -1 means no open descriptor, so if pipe() fails the destructor closes nothing.
  int read_end = -1;
  int write_end = -1;
  Pipe() {
    int fds[2];
    if (pipe(fds) == 0) {
      read_end = fds[0];
      write_end = fds[1];
    }
  }
  ~Pipe() {
    close_write();
    if (read_end >= 0) close(read_end);
  }
  // ASSERT_EQ needs a function returning void, and a failure here leaves this helper without
  // ending the test that called it.
  void write_bytes(const std::string& s) const { ASSERT_EQ(write(write_end, s.data(), s.size()), static_cast<ssize_t>(s.size())); }
  void close_write() {
    if (write_end >= 0) close(write_end);
    // Clearing the descriptor keeps the destructor from closing it again after a test has ended
    // the input early.
    write_end = -1;
  }
};

TEST(FdKeyboard, DecodesAPipeAndAnswersEscOnceItEnds) {
  Pipe p;
  p.write_bytes("a\x1b[A\r");
  // A pipe reports its end only when no write end is open, and the Esc answers below depend on
  // that.
  p.close_write();
  auto k = host::make_fd_keyboard(p.read_end);
  EXPECT_EQ(k->wait(), (Key{'a', 0}));
  EXPECT_EQ(k->wait(), host::extended_key(host::scan::kUp));
  EXPECT_EQ(k->wait(), host::kEnterKey);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(k->wait(), host::kEscKey);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(k->poll());
}

TEST(FdKeyboard, PendingInputAtTheEndIsTypedKeys) {
  // For "\x1b" the second Esc already marks the end of input; for "\x1b[" the held '[' comes out
  // first and the third wait reaches the end.
  for (auto [bytes, second] : {std::pair<std::string, Key>{"\x1b", host::kEscKey}, {"\x1b[", Key{'[', 0}}}) {
    Pipe p;
    p.write_bytes(bytes);
    p.close_write();
    auto k = host::make_fd_keyboard(p.read_end);
    EXPECT_EQ(k->wait(), host::kEscKey);
    EXPECT_EQ(k->wait(), second);
    EXPECT_EQ(k->wait(), host::kEscKey);
  }
}

TEST(FdKeyboard, ALoneEscIsEscWhenNoFurtherByteFollows) {
  Pipe p;  // stays open: only the pause makes it a key
  auto k = host::make_fd_keyboard(p.read_end);
  p.write_bytes("\x1b");
  EXPECT_EQ(k->wait(), host::kEscKey);
  // One write delivers all three bytes together, so no pause can cut the sequence after its Esc.
  p.write_bytes("\x1bOB");
  EXPECT_EQ(k->wait(), host::extended_key(host::scan::kDown));
}

TEST(FdKeyboard, PollFindsKeysThatHaveArrived) {
  Pipe p;
  auto k = host::make_fd_keyboard(p.read_end);
  EXPECT_FALSE(k->poll());
  p.write_bytes("xy");
  std::optional<Key> first;
  while (!first) first = k->poll();  // looks at the pipe only every few milliseconds
  EXPECT_EQ(*first, (Key{'x', 0}));
  EXPECT_EQ(k->poll(), (Key{'y', 0}));  // already read: no waiting for the next look
  p.close_write();
  EXPECT_EQ(k->wait(), host::kEscKey);
  EXPECT_FALSE(k->poll());
}

TEST(FdKeyboard, PutsATerminalInRawModeForItsLifetime) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios before{};
  ASSERT_EQ(tcgetattr(slave, &before), 0);
  // If the terminal did not start in line mode, the checks on the raw modes below would prove
  // nothing.
  ASSERT_TRUE(before.c_lflag & ICANON);
  {
    // The keyboard lives only in this block, so the modes read after it are those its destructor
    // left.
    auto k = host::make_fd_keyboard(slave);
    termios raw{};
    ASSERT_EQ(tcgetattr(slave, &raw), 0);
    EXPECT_FALSE(raw.c_lflag & ICANON);
    EXPECT_FALSE(raw.c_lflag & ECHO);
    EXPECT_FALSE(raw.c_iflag & ICRNL);
    EXPECT_TRUE(raw.c_lflag & ISIG);  // Ctrl+C still ends the program
    // Bytes written to the master reach the slave as if typed.
    ASSERT_EQ(write(master, "q\r", 2), 2);
    EXPECT_EQ(k->wait(), (Key{'q', 0}));
    EXPECT_EQ(k->wait(), host::kEnterKey);  // CR arrives as CR
  }
  termios after{};
  ASSERT_EQ(tcgetattr(slave, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  close(slave);
  close(master);
}

}  // namespace
