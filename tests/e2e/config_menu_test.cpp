// bvconfig's start-up and menu, run as a user runs it.
#include <gtest/gtest.h>

#include "tests/e2e/config_fixture.h"

namespace {

using bvtest::ConfigFolder;

// Checks how the program starts, draws its menu and ends, and which keys make it act. The box
// below is the expected text of rows 1 to 12, 34 columns wide, against which the first snapshot is
// compared. Later snapshots are compared with that first one, so a key that is ignored or a dialog
// that is left must bring back the same screen. The folder's files are checked as well, since
// looking around must write nothing, apart from the colour editor, which saves whenever it is
// left.
const std::vector<std::string> kMenuBox = {
    "┌────────────────────────────────┐",
    "│  ┌──────────────────────────┐  │",
    "│  │ Brevano II Configuration │  │",
    "│  └──────────────────────────┘  │",
    "│    1 - screen type             │",
    "│    2 - screen colors           │",
    "│    3 - data directory          │",
    "│    4 - printer port            │",
    "│    5 - printer type            │",
    "│    6 - printer carriage width  │",
    "│  Esc - return to drawing pad   │",
    "└────────────────────────────────┘",
};
const std::string kBlankRow(80, ' ');

TEST(ConfigMenu, MissingFormVidEndsWithItsMessage) {
  // false leaves out FORM.VID, the one file the program cannot start without.
  ConfigFolder f(false);
  auto r = f.run("1");
  EXPECT_EQ(r.result.status, 1);
  EXPECT_EQ(r.result.err, "Configuration File FORM.VID Not Found - cannot continue\n");
  EXPECT_TRUE(f.names().empty()) << "nothing is written";
  EXPECT_TRUE(bvtest::starts_with(bvtest::row_of(r.last(), 1), "Configuration File FORM.VID Not Found"));
}

TEST(ConfigMenu, AnUnknownHostOptionIsRefusedAndOtherWordsIgnored) {
  ConfigFolder f;
  bvtest::RunOptions o;
  o.cwd = f.dir.path();
  auto r = bvtest::run_program(BVCONFIG_PATH, {"--colour"}, o);
  // A word starting with two dashes is taken for an option and ends the run with 64, before any
  // key is read.
  EXPECT_EQ(r.status, 64);
  EXPECT_NE(r.err.find("bvconfig: unknown option --colour\nUsage: bvconfig"), std::string::npos) << r.err;
  o.stdin_bytes = "63";
  r = bvtest::run_program(BVCONFIG_PATH, {"FORM", "/P"}, o);
  EXPECT_EQ(r.status, 0) << r.err;
  // The folder had no FORM.CFG, so the items other than the width are the program's defaults.
  EXPECT_EQ(f.dir.read("FORM.CFG"), bvtest::cfg_line(".", "FX.DRV", "LPT1", 132));
}

TEST(ConfigMenu, DrawnOverTheScreenInStatusLineColours) {
  ConfigFolder f;
  // No keys at all: the end of the input ends the program normally, with status 0.
  auto r = f.run("");
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  ASSERT_FALSE(r.shots.empty());
  const bvtest::Snapshot& s = r.shots.front();
  for (int row = 1; row <= 12; ++row) {
    EXPECT_EQ(bvtest::row_of(s, row), kMenuBox[static_cast<std::size_t>(row - 1)] + std::string(46, ' ')) << row;
    // Column 35 is the first one right of the box and must keep the screen's 07.
    EXPECT_EQ(bvtest::attrs_of(s, row, 1, 35), bvtest::repeat("1F", 34) + "07") << row;
  }
  for (int row = 13; row <= 24; ++row) EXPECT_EQ(bvtest::attrs_of(s, row, 1, 80), bvtest::repeat("07", 80)) << row;
  EXPECT_EQ(bvtest::row_of(s, 25), kBlankRow);
  EXPECT_EQ(bvtest::attrs_of(s, 25, 1, 80), bvtest::repeat("1F", 79) + "07") << "the prompt line is 79 columns";
  EXPECT_TRUE(f.names() == std::vector<std::string>{"FORM.VID"}) << "no file is written by looking";
}

TEST(ConfigMenu, OtherKeysAreIgnored) {
  ConfigFolder f;
  // Digits without an entry, letters, signs, Tab, Enter and DEL, then keys that arrive as several
  // bytes beginning with Esc: the arrows, F1 and Insert.
  auto r = f.run("7890aZ-+ \t\r\x7f" + bvtest::kUpKey + bvtest::kDownKey + "\x1bOP" + "\x1b[2~");
  EXPECT_EQ(r.result.status, 0);
  ASSERT_FALSE(r.shots.empty());
  for (const bvtest::Snapshot& s : r.shots) EXPECT_EQ(s.rows, r.shots.front().rows);
  EXPECT_EQ(bvtest::row_of(r.last(), 1), kMenuBox[0] + std::string(46, ' '));
  EXPECT_TRUE(f.names() == std::vector<std::string>{"FORM.VID"});
}

TEST(ConfigMenu, EscEndsAndLeavesTheScreen) {
  ConfigFolder f;
  auto r = f.run("\x1b" "6");
  EXPECT_EQ(r.result.status, 0);
  EXPECT_EQ(r.last().rows, r.shots.front().rows) << "the 6 after Esc is never read";
  EXPECT_EQ(r.first_with(25, "Choose Carriage Width"), nullptr);
}

// Every dialog left at once with Esc (or Enter where Enter means "no
// change") writes nothing and brings the menu back as it was.
TEST(ConfigMenu, EscOrEnterInEachDialogLeavesTheFilesUntouched) {
  const std::string cfg = "\"FORMS\",\"FX.DRV\",\"OUT.PRN\"\r\n80,1,1,0,0,0,0\r\n";
  // All twelve numbers on one line, while the program writes two lines of six. Even a save of the
  // same colours would change the bytes, so equal bytes prove that nothing was saved.
  const std::string vid = "0,7,0,3,15,1,14,4,15,1,14,3\r\n";
  struct Case {
    const char* keys;
    const char* opened;  // the text the dialog shows on row 25
  };
  // Enter is left out where it is an answer: in 3 it submits the path and in 5 it picks a driver.
  // Dialog 2 is missing because leaving it saves.
  for (const Case& c : std::initializer_list<Case>{{"1\x1b", "Choose Monitor Type => "},
                                                   {"1\r", "Choose Monitor Type => "},
                                                   {"3\x1b", "Enter Default Data Path => FORMS"},
                                                   {"4\x1b", "Choose Device for Output => "},
                                                   {"4\r", "Choose Device for Output => "},
                                                   {"5\x1b", "Choose Printer Type"},
                                                   {"6\x1b", "Choose Carriage Width => "},
                                                   {"6\r", "Choose Carriage Width => "}}) {
    ConfigFolder f;
    // Makes the stored data path a folder that exists.
    std::filesystem::create_directory(f.dir / "FORMS");
    f.dir.write("FORM.CFG", cfg);
    f.dir.write("FORM.VID", vid);
    auto r = f.run(c.keys);
    EXPECT_EQ(r.result.status, 0) << c.keys;
    EXPECT_NE(r.first_with(25, c.opened), nullptr) << c.keys;
    EXPECT_EQ(f.dir.read("FORM.CFG"), cfg) << c.keys;
    EXPECT_EQ(f.dir.read("FORM.VID"), vid) << c.keys;
    EXPECT_EQ(r.last().rows, r.shots.front().rows) << c.keys << ": the menu is back";
    // Rows hold only the text, so the colours need a comparison of their own.
    EXPECT_EQ(r.last().attrs, r.shots.front().attrs) << c.keys;
  }
}

TEST(ConfigMenu, ColourEditorLeftAtOnceRewritesTheSameColours) {
  ConfigFolder f;
  // The one-line form is accepted on reading; the save turns it into two lines with the same
  // numbers.
  f.dir.write("FORM.VID", "0,7,0,3,15,1,14,4,15,1,14,3\r\n");
  auto r = f.run("2\x1b");
  EXPECT_EQ(f.dir.read("FORM.VID"), "0,7,0,3,15,1\r\n14,4,15,1,14,3\r\n");
  EXPECT_EQ(r.last().rows, r.shots.front().rows);
}

}  // namespace
