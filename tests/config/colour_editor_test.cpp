/*
 * Runs the colour editor on typed keys and checks the chart, the role list, the prompts and the
 * FORM.VID written on leaving. The fixture copies the screen and the tone count before each wait
 * for a key, so waits[n] shows the state after n keys. When the typed keys run out the keyboard
 * answers Esc, which ends the tests that type nothing.
 */
#include "config/colour_editor.h"

#include <gtest/gtest.h>

#include "tests/config/config_fixture.h"

namespace bv::config {
namespace {

// An attribute is background * 16 + foreground, so 15 on 1 is 1 * 16 + 15 = 1Fh.
constexpr int kStatusLine = 0x1F;  // 15 on 1
constexpr int kMarker = 0x70;
// The marker 70h with its top bit set, shown on the number of the role being edited.
constexpr int kEditedMarker = 0xF0;

TEST(ColourEditor, ChartSamplesMarkersAndPrompt) {
  bvtest::ConfigFixture f;
  colour_editor(f.c.colours, f.saves.colours, f.parts, f.m().drives());
  ASSERT_EQ(f.waits.size(), 1u);
  const bvtest::Wait& w = f.waits[0];
  EXPECT_EQ(w.row(9).substr(8, 68),
            "0 --  0   1   2   3   4   5   6   7   8   9  10  11  12  13  14  15 ");
  EXPECT_EQ(w.row(16).substr(8, 4), "7 --");
  EXPECT_EQ(w.attr(9, 9), 0x0F);
  EXPECT_EQ(w.attr(9, 14), 0x00);
  // Chart rows start at 9 for background 0 and samples at column 14 for foreground 0, four columns
  // apart. Row 12, column 54 is therefore 10 on 3, or 3Ah.
  EXPECT_EQ(w.attr(12, 14 + 4 * 10), 0x3A);
  EXPECT_EQ(w.attr(16, 76), 0x7F);
  EXPECT_EQ(w.attr(16, 77), 0x70) << "past the chart: role 1 clears the screen";
  EXPECT_EQ(w.row(19).substr(2, 76),
            "1 drawing area...Fore -  0 Back -  7   4 row / column...Fore - 14 Back -  4 ");
  EXPECT_EQ(w.row(23).substr(2, 76),
            "3 status line....Fore - 15 Back -  1   6 file directory.Fore - 14 Back -  3 ");
  EXPECT_EQ(w.attr(19, 3), kMarker);
  EXPECT_EQ(w.attr(19, 5), 0x70);
  EXPECT_EQ(w.attr(23, 5), 0x1F);
  EXPECT_EQ(w.attr(23, 44), 0x3E);
  EXPECT_EQ(w.attr(23, 77), 0x3E) << "34 columns";
  EXPECT_EQ(w.attr(23, 78), 0x70);
  EXPECT_EQ(w.row(25).substr(0, 31), "Enter # for line to change =>  ");
  EXPECT_EQ(w.attr(25, 1), kStatusLine);
  EXPECT_EQ(w.attr(25, 80), 0x07) << "the prompt line is 79 columns, rows 1-24 were cleared";
  // The file holds a foreground and background pair for each role, roles 1 to 3 on the first line
  // and 4 to 6 on the second. It is written even though no colour was changed.
  EXPECT_EQ(f.dir.read("FORM.VID"), "0,7,0,3,15,1\r\n14,4,15,1,14,3\r\n") << "saved when left";
}

TEST(ColourEditor, RangeChecksBeepAndAskAgain) {
  bvtest::ConfigFixture f;
  // The 3 picks the role at once, without Enter. Then 16 is refused and 14 taken as foreground, 8
  // is refused and 1 taken as background, and Esc leaves. Numbers are judged at Enter, not while
  // they are typed.
  f.type("316\r14\r8\r1\r\x1b");
  colour_editor(f.c.colours, f.saves.colours, f.parts, f.m().drives());
  const std::vector<bvtest::Wait>& w = f.waits;
  EXPECT_EQ(w.at(1).row(25).substr(0, 43), "Enter status line Foreground Color (or \x11\xC4\xD9 ");
  EXPECT_EQ(w.at(1).attr(23, 3), kEditedMarker);
  // Four keys, 3, 1, 6 and Enter, have been read by this wait.
  EXPECT_EQ(w.at(4).tones, 1u) << "16 beeps";
  EXPECT_EQ(w.at(4).row(25).substr(0, 19), "Enter status line F");
  EXPECT_EQ(w.at(7).row(25).substr(0, 19), "Enter status line B");
  // The 8 has been typed but not entered, so the count is still the one from the refused 16.
  EXPECT_EQ(w.at(8).tones, 1u);
  EXPECT_EQ(w.at(9).tones, 2u) << "8 beeps";
  EXPECT_EQ(w.at(9).row(25).substr(0, 19), "Enter status line B");
  const bvtest::Wait& after = w.back();
  EXPECT_EQ(after.row(23).substr(4, 34), "status line....Fore - 14 Back -  1");
  EXPECT_EQ(after.attr(23, 5), 0x1E);
  EXPECT_EQ(after.attr(23, 3), kMarker);
  for (const bvtest::Wait& each : w) EXPECT_EQ(each.attr(25, 1), kStatusLine) << "prompts keep the old colours";
  EXPECT_TRUE(bvtest::is_short_beep(f.tm.tones->played.at(0)));
  EXPECT_EQ(f.dir.read("FORM.VID"), "0,7,0,3,14,1\r\n14,4,15,1,14,3\r\n");
  EXPECT_EQ(f.c.colours.foreground(Role::StatusLine), 14);
}

TEST(ColourEditor, EscSkipsToTheBackgroundAndEndsTheRole) {
  bvtest::ConfigFixture f;
  // Role 4: Esc at the foreground, 2 as background; role 5: 9 as foreground,
  // Esc at the background; role 1: Enter at both prompts.
  f.type("4\x1b" "2\r" "59\r\x1b" "1\r\r\x1b");
  colour_editor(f.c.colours, f.saves.colours, f.parts, f.m().drives());
  const bvtest::Wait& after = f.waits.back();
  // Esc at the foreground keeps the 14 and still goes on to ask for the background, which takes
  // the 2.
  EXPECT_EQ(after.row(19).substr(43, 34), "row / column...Fore - 14 Back -  2");
  EXPECT_EQ(after.row(21).substr(43, 34), "help screen....Fore - 15 Back -  1") << "redrawn after a background only";
  EXPECT_EQ(after.row(19).substr(4, 34), "drawing area...Fore -  0 Back -  7");
  // The 9 entered for role 5 is saved although Esc followed at its background, and although row 21
  // still shows 15. Enter on an empty prompt keeps a colour, so role 1 stays 0,7.
  EXPECT_EQ(f.dir.read("FORM.VID"), "0,7,0,3,15,1\r\n14,2,9,1,14,3\r\n");
}

TEST(ColourEditor, ColourScreenBackgroundFillsItsRowsOnly) {
  struct Case {
    const char* label;
    std::string name;
    std::string bytes;
  };
  // The background file is plain rows of 79 characters with no line ends between them, so three
  // full rows are 237 bytes.
  const std::string row_a(79, 'a'), row_b(79, 'b'), row_c(79, 'c');
  std::string thirty_rows;
  for (int r = 0; r < 30; ++r) thirty_rows += std::string(79, static_cast<char>('A' + r));
  for (const Case& c : std::initializer_list<Case>{{"three rows", "form.col", row_a + row_b + row_c},
                                                   {"upper-case name", "FORM.COL", row_a + row_b + row_c},
                                                   {"short last row", "form.col", row_a + row_b + "cc"},
                                                   {"30 rows", "form.col", thirty_rows},
                                                   {"missing", "other.col", row_a}}) {
    // A new folder for each case keeps the file of one case from being found by the next.
    bvtest::ConfigFixture f;
    f.dir.write(c.name, c.bytes);
    colour_editor(f.c.colours, f.saves.colours, f.parts, f.m().drives());
    const bvtest::Wait& w = f.waits.at(0);
    if (c.name == "other.col") {
      EXPECT_EQ(w.row(1), std::string(80, ' ')) << c.label;
    } else if (c.bytes == thirty_rows) {
      // Row 24 shows the 24th letter, X. The six rows after it are dropped, which leaves row 25 to
      // the prompt.
      EXPECT_EQ(w.row(24).substr(0, 79), std::string(79, 'X')) << c.label;
    } else {
      EXPECT_EQ(w.row(1).substr(0, 79), row_a) << c.label;
      // A last row of two bytes is still shown, and the rest of its line stays blank.
      EXPECT_EQ(w.row(3).substr(0, 3), c.bytes.size() == 3 * 79 ? "ccc" : "cc ") << c.label;
      EXPECT_EQ(w.row(4), std::string(80, ' ')) << c.label;
    }
    EXPECT_EQ(w.attr(1, 1), 0x70) << c.label << ": characters only, in the cleared screen's colours";
    EXPECT_EQ(w.row(1)[79], ' ') << c.label;
    // The chart, the role list and the prompt must be drawn after the background, since 30 rows of
    // it would otherwise cover them.
    EXPECT_EQ(w.row(9).substr(8, 4), "0 --") << c.label;
    EXPECT_EQ(w.row(23).substr(4, 11), "status line") << c.label;
    EXPECT_EQ(w.row(25).substr(0, 30), "Enter # for line to change => ") << c.label;
  }
}

}  // namespace
}  // namespace bv::config
