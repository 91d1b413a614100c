// The laser path (kinds 1, 9, 12 and 13), byte for byte on small forms: the
// job's frame and copies, positions, graphics lines, text runs, fields and
// windows.
#include <gtest/gtest.h>

#include "print/job/laser_path.h"
#include "print/passes/laser_field_pass.h"
#include "print/passes/laser_window_pass.h"
#include "tests/print/job_fixture.h"

namespace bv::print {
namespace {

using bvtest::JobFixture;
using bvtest::kCrLf;

// The tagged driver with readable positions: pair 12 "<Vn>", pair 13
// "<Hn>", pair 14 "<Cn>", pair 15 "<Dn>"; pair 9 "<L>" landscape, "<P>"
// portrait; every font 30 units wide.
bvtest::DriverBuilder laser_driver(int kind) {
  bvtest::DriverBuilder d = bvtest::tagged_driver(kind);
  d.pair(9, "<L>", "<P>").pair(12, "<V", ">").pair(13, "<H", ">").pair(14, "<C", ">").pair(15, "<D", ">");
  for (int font = 1; font <= 6; ++font) d.widths(font, 30);
  return d;
}

const std::string kTop = "\r<V0>";  // the return to row 0 after a strip's windows and fields

// A graphics line of the 79 columns of strip 1: blanks stay.
std::string graphics(const std::string& line) { return "[" + line + std::string(79 - line.size(), ' ') + "]"; }

// An anchored window row: the anchor at column, then blanks.
std::string window_row(int column, const std::string& after = "") {
  std::string row(static_cast<std::size_t>(column - 1), ' ');
  return row + "\x7F" + after;
}

TEST(LaserPath, CopiesMadeByThePrinterOrByRepeatingTheJob) {
  const std::string page = kTop + graphics("") + "<H0><4>HELLO</4>" + kCrLf + "<FF>";
  JobFixture laser(laser_driver(12), {"HELLO"});
  laser.f.page.copies = 3;
  EXPECT_BYTES_EQ("<J><P><C3>" + page + "</J>", laser.print());

  JobFixture repeating(laser_driver(9), {"HELLO"});
  repeating.f.page.copies = 3;
  repeating.f.page.landscape = true;
  EXPECT_BYTES_EQ("<J><L>" + page + page + page + "</J>", repeating.print());
  EXPECT_EQ(repeating.f.screen_row(25).substr(29, 34), "Printing line   1/  1  (Form    1)");
}

TEST(LaserPath, RowsAndTheirRuns) {
  struct Case {
    const char* what;
    int kind;
    std::string row;
    std::string sent;
  };
  const std::vector<Case> cases = {
      {"a run at strip column 11 on kind 12", 12, "          X", graphics("") + "<H300><4>X</4>"},
      {"and on kind 13, in decipoints", 13, "          X", graphics("") + "<H720><4>X</4>"},
      {"marker 240 selects the soft font, with no end", 12, "\xF0" "SOFT", graphics("") + "<H0>\x1b(88XSOFT"},
      {"marker 15 takes pairs 11 and 1", 12, "A \x0F" "BIG", graphics("") + "<H0><4>A</4><H60><11><1>BIG</11></1>"},
      {"runs are not moved back with CR", 12, "AB   CD", graphics("") + "<H0><4>AB</4><H150><4>CD</4>"},
      {"box characters keep their trailing blanks", 12, "\xDA\xC4 X", graphics("\xDA\xC4") + "<H90><4>X</4>"},
      {"control bytes of the graphics line get the prefix", 12, "\x1E", "[\\\x1E" + std::string(78, ' ') + "]"},
  };
  for (const Case& c : cases) {
    JobFixture j(laser_driver(c.kind), {c.row});
    EXPECT_BYTES_EQ("<J><P><C1>" + kTop + c.sent + kCrLf + "<FF></J>", j.print()) << c.what;
  }
}

TEST(LaserPath, BoxType5PlacesEveryBoxCharacterByAColumnMove) {
  JobFixture j(laser_driver(12).box_type(5), {"\xDA\xC4 \x1E"});
  EXPECT_BYTES_EQ("<J><P><C1>" + kTop + "[\x1b&a0C\xDA\x1b&a1C\xC4\x1b&a3C\\\x1E]" + kCrLf + "<FF></J>", j.print());
}

TEST(LaserPath, BoxTypes2And3AreSubstitutedAndType4IsNot) {
  JobFixture ascii(laser_driver(12).box_type(3), {"\xDA\xC4\xBF"});
  EXPECT_BYTES_EQ("<J><P><C1>" + kTop + graphics(" - ") + kCrLf + "<FF></J>", ascii.print());
  JobFixture soft_font(laser_driver(12).box_type(4), {"\xDA\xC4\xBF"});
  EXPECT_BYTES_EQ("<J><P><C1>" + kTop + graphics("\xDA\xC4\xBF") + kCrLf + "<FF></J>", soft_font.print());
}

// Fields of a fields-only form: no grid rows, no window pass.
struct LaserFields : JobFixture {
  LaserFields() : JobFixture(laser_driver(12).mark(3, "*MARK*   ")) {
    f.form.fields_only = true;
    f.page.fields_mode = true;
  }
  void field(int j, int row, int column, int flags, int lines, int width, const Bytes& value) {
    f.form.field(j) = Field{.row = row, .column = column, .flags = flags, .kind = 1, .lines = lines, .width = width};
    f.form.value(j) = value;
  }
  // The bytes of the field pass alone.
  std::string pass() {
    const std::size_t before = f.printed().size();
    laser_field_pass(f.job(), Strip{}, f.out, f.messages);
    f.out.flush();
    return f.printed().substr(before);
  }
};

TEST(LaserPath, MarkedFieldsPrintTheMarkString) {
  const int marked = Field::kPrinted | Field::kMarked;
  LaserFields one_letter;
  one_letter.field(1, 2, 5, marked, 1, 10, "X");
  EXPECT_BYTES_EQ("<V1><H120><3>*MARK*   </3>", one_letter.pass());
  EXPECT_EQ(one_letter.f.screen_row(25).substr(29, 25), "Printing data field   1  ");
  LaserFields blank;
  blank.field(1, 2, 5, marked, 1, 10, " ");
  EXPECT_BYTES_EQ("", blank.pass());
}

TEST(LaserPath, FieldLinesByWidthAndBreak) {
  struct Case {
    const char* what;
    int flags, lines, width;
    Bytes value;
    std::string sent;
  };
  const std::vector<Case> cases = {
      {"13 letters in 2 lines of 5: the rest is not printed", Field::kPrinted, 2, 5, "ABCDEFGHIJKLM",
       "<7><V2><H60>ABCDE<V3><H60>FGHIJ</7>"},
      {"a break byte ends the line", Field::kPrinted, 2, 5, "AB CDEF", "<7><V2><H60>AB <V3><H60>CDEF</7>"},
      {"right-aligned, and an empty line after the value", Field::kPrinted | Field::kRightAligned, 2, 5, "AB",
       "<7><V2><H60>   AB<V3><H60>     </7>"},
  };
  for (const Case& c : cases) {
    LaserFields f;
    f.field(1, 3, 3, c.flags, c.lines, c.width, c.value);
    EXPECT_BYTES_EQ(c.sent, f.pass()) << c.what;
  }
}

TEST(LaserPath, FieldsAndWindowsComeFirstThenTheRows) {
  JobFixture j(laser_driver(12), {"GRID", window_row(10)});
  j.f.page.fields_mode = true;
  j.f.form.window(0) = Window{1, 2, 10, "NOTE"};
  j.f.form.field(1) = Field{.row = 1, .column = 20, .flags = Field::kPrinted, .kind = 1, .lines = 1, .width = 5};
  j.f.form.value(1) = "VAL";
  const std::string windows = "<V1><H240><1>NOTE</1><D50>";
  const std::string fields = "<7><V0><H570>VAL</7>";
  EXPECT_BYTES_EQ("<J><P><C1>" + windows + kTop + fields + kTop + graphics("") + "<H0><4>GRID</4>" + kCrLf +
                      graphics("") + kCrLf + "<FF></J>",
                  j.print());
}

// The bytes the window pass sends for the windows of a form.
std::string windows_of(JobFixture& j, const Strip& strip = {}) {
  const std::size_t before = j.f.printed().size();
  laser_window_pass(j.f.job(), strip, j.f.out, j.f.messages, j.f.files, j.f.progress.rows);
  j.f.out.flush();
  return j.f.printed().substr(before);
}

TEST(LaserWindows, TheMarginFromTheBoxLinesLeftOfTheAnchor) {
  // Anchor at column 12, a blank at 11 and a single line at 10: x0 = 300,
  // M = 30 + 13 = 43. The window reaches to column 22 (a letter, no margin):
  // Wd = 300, and the right-aligned line of 60 units lands at 300 + 300 - 43 - 60.
  JobFixture j(laser_driver(1), {"", std::string(9, ' ') + "\xB3 \x7F" + std::string(9, ' ') + "Z"});
  j.f.form.window(0) = Window{3, 2, 12, "\x10" "AB"};
  EXPECT_BYTES_EQ("<V1><H497><3>AB</3><D50>", windows_of(j));
  EXPECT_EQ(j.f.screen_row(25).substr(29, 26), "Printing text window   0  ");
}

TEST(LaserWindows, MarginsOfTheCellsBeside) {
  struct Case {
    const char* what;
    std::string row;  // the anchor is at column 3; the window reaches to column 13
    long position;    // where the right-aligned line of one character starts
  };
  // x0 = 30; Wd = 300; the line is 30 units: position = 30 + 300 - M - 30.
  const std::vector<Case> cases = {
      {"a single line beside the anchor", " \xB3\x7F" + std::string(9, ' ') + "Z", 300 - 13},
      {"a double line beside the anchor", " \xBA\x7F" + std::string(9, ' ') + "Z", 300 - 11},
      {"a blank, then a double line", "\xBA \x7F" + std::string(9, ' ') + "Z", 300 - 30 - 11},
      {"a letter beside the anchor: no margin", " A\x7F" + std::string(9, ' ') + "Z", 300},
      {"a single line at the right edge takes 13 off the margin", "  \x7F" + std::string(9, ' ') + "\xB3",
       300 - 30 + 13},
  };
  for (const Case& c : cases) {
    JobFixture j(laser_driver(12), {c.row});
    j.f.form.window(0) = Window{2, 1, 3, "\x10" "A"};
    EXPECT_BYTES_EQ("<V0><H" + std::to_string(c.position) + "><2>A</2><D50>", windows_of(j)) << c.what;
  }
}

TEST(LaserWindows, JustifiedLinesAreLetterSpaced) {
  // Letters 28 units wide in a window of 150 units: "ABCDE" leaves E = 10
  // over 4 gaps: +2 +2 +3 +3. The last line is not spaced.
  bvtest::DriverBuilder d = laser_driver(12);
  d.widths(1, 28);
  JobFixture j(d, {window_row(1, "    Z")});
  j.f.form.window(0) = Window{1, 1, 1, "\x1D" "ABCDE FGH"};
  EXPECT_BYTES_EQ("<V0><H0><1>A<H+2>B<H+2>C<H+3>D<H+3>E</1><D50><H0><1>FGH</1><D50>", windows_of(j));
}

TEST(LaserWindows, LettersSpacedWhereTheRoomAllows) {
  const Driver driver = Driver::from_bytes(laser_driver(12).bytes());
  EXPECT_BYTES_EQ("A<H+2>B<H+2>C<H+3>D<H+3>E", letter_spaced(driver, "ABCDE", 4, 10));
  EXPECT_BYTES_EQ("A<H+0>B", letter_spaced(driver, "AB", 1, 0));
  EXPECT_BYTES_EQ("A", letter_spaced(driver, "A", 0, 30)) << "a single character";
  EXPECT_BYTES_EQ("ABC", letter_spaced(driver, "ABC", 2, -5)) << "a line wider than the window";
}

TEST(LaserWindows, LinesWrapAndMoveDownByTheLineHeight) {
  // A window 5 columns wide (150 units) in font 2 of 30 units: 5 letters a
  // line; the next line's row comes from the line height (40 dots), rounded
  // from y / 50 + 0.25.
  bvtest::DriverBuilder d = laser_driver(12);
  d.line_height(2, 40);
  JobFixture j(d, {window_row(1, "    Z"), "", "     Z"});
  j.f.form.window(0) = Window{2, 1, 1, "AAAA BBBBB CCCCC"};
  // y: 50, 90 (row 2), 130 (row 3: the edge at column 6 stays), 170 (row 4).
  EXPECT_BYTES_EQ("<V0><H0><2>AAAA</2><D40><H0><2>BBBBB</2><D40><H0><2>CCCCC</2><D40>", windows_of(j));
}

TEST(LaserWindows, TheWindowEndsWhereItsAnchorColumnMeetsABorder) {
  JobFixture j(laser_driver(12), {window_row(2, "    Z"), " \xC4"});
  j.f.form.window(0) = Window{1, 1, 2, "AAAA BBBB"};
  EXPECT_BYTES_EQ("<V0><H0><1>AAAA</1><D50>", windows_of(j));
}

TEST(LaserWindows, TypeSevenUsesPairElevenAndFontOne) {
  bvtest::DriverBuilder d = laser_driver(13);
  d.line_height(1, 50);
  JobFixture j(d, {"", "", window_row(1, "  \xB3")});
  j.f.form.window(0) = Window{7, 3, 1, "AB"};
  EXPECT_BYTES_EQ("<V2><11><H0><1>AB</1><D120></11>", windows_of(j)) << "kind 13: 50 dots are 120 decipoints";
}

TEST(LaserWindows, ACharacterWiderThanTheWindowIsPrintedAlone) {
  bvtest::DriverBuilder d = laser_driver(12);
  d.width(1, 'W', 200);
  JobFixture j(d, {window_row(1, "  Z")});
  j.f.form.window(0) = Window{1, 1, 1, "WAB"};
  EXPECT_BYTES_EQ("<V0><H0><1>W</1><D50><H0><1>AB</1><D50>", windows_of(j));
}

TEST(LaserWindows, WindowsThatPrintNothingButTheirPosition) {
  struct Case {
    const char* what;
    Window window;
    std::string sent;
  };
  const std::vector<Case> cases = {
      {"an empty text", Window{1, 1, 1, ""}, "<V0>"},
      {"a right-aligned text of nothing but its code", Window{1, 1, 1, "\x10"}, "<V0>"},
      {"a type above 7 is not printed", Window{8, 1, 1, "TEXT"}, ""},
      {"outside the strip", Window{1, 1, 90, "TEXT"}, ""},
  };
  for (const Case& c : cases) {
    JobFixture j(laser_driver(12), {window_row(1, "   Z")});
    j.f.form.window(0) = c.window;
    EXPECT_BYTES_EQ(c.sent, windows_of(j)) << c.what;
  }
}

TEST(LaserWindows, AFileInclusionWindowCopiesTheFile) {
  JobFixture j(laser_driver(12), {"", window_row(5)});
  j.f.dir.write("LOGO.PCL", "\x1b*r0F logo bytes");
  j.f.form.window(0) = Window{2, 2, 5, "\x08  LOGO.PCL  "};
  // Row, the move up by font 2's height (pair 15 start without its last
  // byte, then "-"), the column, then the file.
  EXPECT_BYTES_EQ("<V1><-50><H90>\x1b*r0F logo bytes", windows_of(j));
}

TEST(LaserWindows, AMissingIncludedFileIsMessage405) {
  for (const std::string name : {"NOPE.PCL", "FOLDER"}) {
    JobFixture j(laser_driver(12), {"", window_row(5)});
    j.f.dir.write("FOLDER/inside", "");
    j.f.form.window(0) = Window{2, 2, 5, "\x08" + name};
    EXPECT_BYTES_EQ("<V1><-50><H90>", windows_of(j)) << name;
    EXPECT_EQ(j.f.tm.machine->announcements().back(),
              "[405] " + fit("File (" + name + ") Not Found", 46) + "   [any key to continue]");
  }
}

}  // namespace
}  // namespace bv::print
