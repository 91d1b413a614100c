// bvconfig's screen colour editor, run as a user runs it.
#include <gtest/gtest.h>

#include "tests/e2e/config_fixture.h"

namespace {

using bvtest::ConfigFolder;
using bvtest::row_of;

// Drives the colour editor with scripted keys, then checks what is left in FORM.VID and what the
// screen showed meanwhile. A test sets up a ConfigFolder, its run() returns the snapshots, and
// these are found by the text on a row, often the prompt on row 25. Attributes read as two hex
// digits a column, background first, so 15 on 1 is 1F.
TEST(ConfigColourEditor, StatusLineChangedKeepsTheDialogsPromptsAndColoursTheNextDialog) {
  ConfigFolder f;
  // 2 opens the editor, 3 picks the status line, Esc leaves and 6 opens the width dialog. The
  // literals are split because "\x1b6" would be read as one longer hex escape.
  auto r = f.run("23" "14\r" "1\r" "\x1b" "6");
  EXPECT_EQ(f.dir.read("FORM.VID"), "0,7,0,3,14,1\r\n14,4,15,1,14,3\r\n");
  for (const bvtest::Snapshot& s : r.shots)
    if (bvtest::starts_with(row_of(s, 25), "Enter ")) {
      EXPECT_EQ(bvtest::attrs_of(s, 25, 1, 1), "1F") << row_of(s, 25);
    }
  const bvtest::Snapshot* fg = r.first_with(25, "Enter status line Foreground Color (or ◄─┘ to skip) ");
  ASSERT_NE(fg, nullptr);
  EXPECT_EQ(bvtest::attrs_of(*fg, 23, 3, 3), "F0") << "the edited role's marker blinks";
  const bvtest::Snapshot* width = r.first_with(25, "Choose Carriage Width => ");
  ASSERT_NE(width, nullptr);
  EXPECT_EQ(bvtest::attrs_of(*width, 25, 1, 1), "1E");
  EXPECT_EQ(bvtest::attrs_of(*width, 1, 1, 1), "1F") << "the menu as it was first drawn";
}

TEST(ConfigColourEditor, OutOfRangeColoursAreAskedAgain) {
  ConfigFolder f;
  // 16 is above the highest foreground, 15, and 8 above the highest background, 7; the 3 and the 7
  // answer the repeated questions.
  auto r = f.run("21" "16\r" "3\r" "8\r" "7\r" "\x1b");
  EXPECT_EQ(f.dir.read("FORM.VID"), "3,7,0,3,15,1\r\n14,4,15,1,14,3\r\n");
  const bvtest::Snapshot* done = r.last_with(25, "Enter # for line to change => ");
  ASSERT_NE(done, nullptr);
  EXPECT_TRUE(bvtest::starts_with(bvtest::from_column(row_of(*done, 19), 3), "1 drawing area...Fore -  3 Back -  7   4"));
  EXPECT_EQ(bvtest::attrs_of(*done, 19, 5, 5), "73");
}

// 0 (black) is a colour like any other, as foreground and as background.
TEST(ConfigColourEditor, BlackIsAcceptedAsForegroundAndBackground) {
  ConfigFolder f;
  auto r = f.run("23" "0\r" "0\r" "5" "0\r" "\x1b" "\x1b");
  EXPECT_EQ(f.dir.read("FORM.VID"), "0,7,0,3,0,0\r\n14,4,0,1,14,3\r\n");
  const bvtest::Snapshot* done = r.last_with(25, "Enter # for line to change => ");
  ASSERT_NE(done, nullptr);
  EXPECT_TRUE(bvtest::starts_with(bvtest::from_column(row_of(*done, 23), 5), "status line....Fore -  0 Back -  0"))
      << row_of(*done, 23);
  EXPECT_EQ(bvtest::attrs_of(*done, 23, 5, 5), "00") << "the sample in black on black";
}

TEST(ConfigColourEditor, DrawsFormColBehindTheChart) {
  ConfigFolder f;
  // The file fills rows of 79 columns, so column 80 stays blank and "Brevano" starts row 3.
  f.dir.write("FORM.COL", std::string(79, '\xB0') + std::string(79, 'b') + "Brevano");
  auto r = f.run("2");
  const bvtest::Snapshot* s = r.first_with(25, "Enter # for line to change => ");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(row_of(*s, 1), bvtest::repeat("░", 79) + " ");
  EXPECT_EQ(row_of(*s, 3), "Brevano" + std::string(73, ' '));
  EXPECT_EQ(bvtest::attrs_of(*s, 1, 1, 2), "7070");
  EXPECT_EQ(row_of(*s, 9), std::string(8, ' ') + "0 --  0   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15     ");
  // Row 10 is background 1: its label in columns 9 to 12 has the status line's 1F, and the first
  // sample, foreground 0, gives 10.
  EXPECT_EQ(bvtest::attrs_of(*s, 10, 9, 14), "1F1F1F1F1010");
}

}  // namespace
