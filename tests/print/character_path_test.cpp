// The character path (kinds 3 and 11), byte for byte on small forms.
#include <gtest/gtest.h>

#include "tests/print/job_fixture.h"

namespace bv::print {
namespace {

using bvtest::JobFixture;
using bvtest::kCrLf;
using bvtest::tagged_driver;

// What the tagged driver sends for a run at a strip column: head moved with
// blanks inside pair 8, the attribute's pair around the text, CR.
std::string run_at(int column, const std::string& text, const std::string& on = "<4>",
                   const std::string& off = "</4>") {
  // Column counts from 1: run_at(3, "CD") gives two blanks in brackets, then the tagged text. A
  // column of 0 would cast -1 to a huge size and make the string constructor throw. Each run ends
  // in CR, so the next run counts its blanks from the left margin again.
  return "[" + std::string(static_cast<std::size_t>(column - 1), ' ') + "]" + on + text + off + "\r";
}
// The same pair 8 brackets as in run_at, so a row without box characters still shows up in the
// expected bytes as "[]".
std::string graphics(const std::string& line) { return "[" + line + "]"; }
// Sent after each strip, not just once per job, while "<J>" is expected only once at the very
// start.
const std::string kStripEnd = "<FF></J>";

TEST(CharacterPath, OneRowOfText) {
  JobFixture j(tagged_driver(3), {"HELLO"});
  EXPECT_BYTES_EQ("<J>" + run_at(1, "HELLO") + graphics("") + kCrLf + kStripEnd, j.print());
  // The progress text begins in screen column 35 and is 34 characters long. It is still on the
  // screen once the job has ended.
  EXPECT_EQ(j.f.screen_row(25).substr(34, 34), "Printing line   1/  1  (Form    1)");
  EXPECT_FALSE(j.f.tm.machine->screen().cursor_visible());
}

// Each case is one grid row; the expected bytes are that row's text runs and
// graphics line.
TEST(CharacterPath, RowsAndTheirRuns) {
  struct Case {
    const char* what;
    std::string row;
    std::string sent;
  };
  // In the first case two blanks stay inside "AB  CD", while three end the run, so "EF" starts
  // afresh in column 10. Literals such as "\xB3" "CD" are split because a hex escape would swallow
  // the following C and D as further digits. A row holding 00h needs an explicit length, or the
  // string would end at that byte.
  const std::vector<Case> cases = {
      {"three blanks split a run", "AB  CD   EF", run_at(1, "AB  CD") + run_at(10, "EF") + graphics("")},
      {"a run stops before a box character", "AB\xB3" "CD",
       run_at(1, "AB") + run_at(4, "CD") + graphics("  \xB3")},
      {"marker 2", "\x02" "BOLD", run_at(1, "BOLD", "<2>", "</2>") + graphics("")},
      {"marker 2 after text: the blanks reach the marker's column", "AB\x02" "CD",
       run_at(1, "AB") + run_at(3, "CD", "<2>", "</2>") + graphics("")},
      {"marker 15 takes pairs 11 and 1", "\x0F" "BIG", run_at(1, "BIG", "<11><1>", "</11></1>") + graphics("")},
      {"marker 240 takes pair 4", "\xF0" "SOFT", run_at(1, "SOFT") + graphics("")},
      {"one character in the strip's last column", std::string(78, ' ') + "E", run_at(79, "E") + graphics("")},
      {"247 is a double quote in both parts", "A\xF7" "B", run_at(1, "A\"B") + graphics(" \"")},
      {"an anchor before shading takes the shading", "\x7F\xB1\xB1", graphics("\xB1\xB1\xB1")},
      {"a lone anchor is a blank", "\x7F" "A", run_at(2, "A") + graphics("")},
      {"a byte neither filter removes is text and graphics", "A\xE0" "B",
       run_at(1, "A\xE0" "B") + graphics(" \xE0")},
      {"control bytes of the graphics line get the literal prefix", "\x1E\x1F",
       graphics("\\\x1E\\\x1F")},
      // 00h survives the text filter: it starts a run whose text, without
      // its trailing 00h, is empty.
      {"a trailing 00h leaves no prefix behind", std::string("\xC4\0", 2), run_at(2, "") + graphics("\xC4")},
  };
  // A fresh fixture for each row keeps the output and progress of one case out of the next.
  for (const Case& c : cases) {
    JobFixture j(tagged_driver(3), {c.row});
    EXPECT_BYTES_EQ("<J>" + c.sent + kCrLf + kStripEnd, j.print()) << c.what;
  }
}

TEST(CharacterPath, StripsAtWidth79AndTheNextCopy) {
  const std::string row1 = "A" + std::string(78, ' ') + "B";                        // B in column 80
  // Column 170 falls in the third strip, which starts at 159 and holds only the 12 columns that
  // are left.
  const std::string row2 = std::string(158, ' ') + "C" + std::string(10, ' ') + "D";  // C 159, D 170
  JobFixture j(tagged_driver(3), {row1, row2});
  j.f.page.copies = 2;
  const std::string blank_row = graphics("") + kCrLf;
  // Columns are counted anew in each strip: B in column 80 goes out at 80 - 79 = 1, and D in
  // column 170 at 170 - 158 = 12. A row that is blank within a strip still sends its empty
  // graphics line and line end, so rows keep their height on the page.
  const std::string copy = run_at(1, "A") + graphics("") + kCrLf + blank_row + kStripEnd +       // 1..79
                           run_at(1, "B") + graphics("") + kCrLf + blank_row + kStripEnd +       // 80..158
                           blank_row + run_at(1, "C") + run_at(12, "D") + graphics("") + kCrLf +  // 159..170
                           kStripEnd;
  // The second copy repeats the strips but not the job start.
  EXPECT_BYTES_EQ("<J>" + copy + copy, j.print());
}

TEST(CharacterPath, Width136AndColumn137IsOneStrip) {
  // Y lands in column 136 and Z in column 137. Z lies beyond the width of 136; it is not sent and
  // opens no second strip.
  JobFixture j(tagged_driver(3), {"A" + std::string(134, ' ') + "YZ"}, 136);
  EXPECT_BYTES_EQ("<J>" + run_at(1, "A") + run_at(136, "Y") + graphics("") + kCrLf + kStripEnd, j.print());
}

TEST(CharacterPath, EmptyGridSendsTheStartAndOneStripEnd) {
  JobFixture j(tagged_driver(3));
  // Without rows there is no line end, but the strip end still goes out so that the page is
  // ejected.
  EXPECT_BYTES_EQ("<J>" + kStripEnd, j.print());
}

TEST(CharacterPath, Pair8OfTheSingleByte00h) {
  JobFixture j(tagged_driver(3).pair(8, std::string(1, '\0'), std::string(1, '\0')), {"  HI"});
  // A pair 8 string of one 00h is left out around the blanks that move the head, so the two blanks
  // stand bare before the text. Around the graphics line the two 00h bytes do go out, here with
  // nothing between them.
  EXPECT_BYTES_EQ("<J>" "  <4>HI</4>\r" + std::string("\0\0", 2) + kCrLf + kStripEnd, j.print());
}

TEST(CharacterPath, NationalTypes) {
  struct Case {
    int type;
    std::string row, text;
  };
  // One input byte can become several: type 6 turns 80h into a comma, a backspace and C, which
  // strike over each other, and type 7 puts the literal prefix before 82h but not before A0h.
  for (const Case& c : {
           Case{1, "\x82\xA0", "\x82\xA0"},
           Case{4, "\x82", "\xC2" "e"},
           Case{6, "\x80", ",\x08" "C"},
           Case{7, "\x82\xA0", "\\\x82\xA0"},
           Case{0, "\x81", "u"},
       }) {
    JobFixture j(tagged_driver(3).national_type(c.type), {c.row});
    // The graphics line stays empty for each type, so the national letters must travel in the text
    // run only.
    EXPECT_BYTES_EQ("<J>" + run_at(1, c.text) + graphics("") + kCrLf + kStripEnd, j.print()) << "type " << c.type;
  }
}

TEST(CharacterPath, BoxType3OnASingleLineBox) {
  JobFixture j(tagged_driver(3).box_type(3),
               {"\xDA\xC4\xC4\xBF", "\xB3" "AB" "\xB3", "\xC3\xC4\xC5\xB4", "\xC0\xC4\xC4\xD9"});
  // The corners turn into blanks: the left one holds its column, the right one is trailing and
  // dropped, which leaves " --". The side lines in row 2 keep two blanks between them where the
  // text run prints "AB".
  EXPECT_BYTES_EQ("<J>" + graphics(" --") + kCrLf + run_at(2, "AB") + graphics("|  |") + kCrLf +
                      graphics("|-+|") + kCrLf + graphics(" --") + kCrLf + kStripEnd,
                  j.print());
}

TEST(CharacterPath, BulletsPrintAsCode9) {
  // Codes 7, 251, 254 and 9 with blanks between them. They count as graphics, so no text run is
  // expected.
  const std::string bullets = "\x07 \xFB \xFE \x09";
  for (int kind : {3, 11}) {
    JobFixture j(tagged_driver(kind), {bullets});
    EXPECT_BYTES_EQ("<J>" + graphics("\\\t \\\t \\\t \\\t") + kCrLf + kStripEnd, j.print()) << "kind " << kind;
    // With box type 3 the bullet becomes a plain letter O, which needs no literal prefix.
    JobFixture boxed(tagged_driver(kind).box_type(3), {bullets});
    EXPECT_BYTES_EQ("<J>" + graphics("O O O O") + kCrLf + kStripEnd, boxed.print()) << "kind " << kind;
  }
}

TEST(CharacterPath, FieldsOnlyFormPrintsItsRowsWithoutGrid) {
  JobFixture j(tagged_driver(3), {"GRID TEXT"});
  j.f.form.fields_only = true;
  Field& field = j.f.form.field(1);
  field.row = 2;
  field.kind = 1;
  field.lines = 2;
  // The field starts in row 2 and has two lines, so the last row is 3 and three line ends go out.
  // Neither the grid text nor the pair 8 brackets of a graphics line appear.
  EXPECT_BYTES_EQ("<J>" + kCrLf + kCrLf + kCrLf + kStripEnd, j.print());
}

// The field lines follow the graphics line of their row; a CR first brings the
// head back to the margin the field's blanks count from.
// A boxed row without a field line ends as any other: pair 8 end, CR LF.
TEST(CharacterPath, FieldsOnARowWithGraphicsStartAtTheMargin) {
  // Row 1 has box characters in columns 1 and 18, so its graphics line moves the head and a CR
  // must follow. Row 2 has an empty graphics line, and its field follows without a CR.
  JobFixture j(tagged_driver(3), {"\xB3 Name:          \xB3", "no box here", "\xB3\xB3"});
  j.f.page.fields_mode = true;
  for (int i : {1, 2}) {
    Field& field = j.f.form.field(i);
    field = Field{.row = i, .column = 9, .flags = Field::kPrinted, .kind = 1, .lines = 1, .width = 5};
    j.f.form.value(i) = i == 1 ? "Ann" : "Bob";
  }
  // Column 9 means eight blanks from the left margin, inside pair 7.
  const std::string field_at_9 = "<7>        ";
  EXPECT_BYTES_EQ("<J>" + run_at(3, "Name:") + graphics("\xB3" + std::string(16, ' ') + "\xB3") + "\r" + field_at_9 + "Ann\r</7>" +
                      kCrLf + run_at(1, "no box here") + graphics("") + field_at_9 + "Bob\r</7>" + kCrLf +
                      graphics("\xB3\xB3") + kCrLf + kStripEnd,
                  j.print());
}

TEST(PrintJob, KindsWithoutAPathPrintNothing) {
  for (int kind : {0, 2, 10, 14, 255}) {
    JobFixture j(tagged_driver(kind), {"HELLO"});
    EXPECT_EQ(j.print(), "") << "kind " << kind;
    // Empty output alone would not show that the port was left alone, since it could have been
    // opened and closed unused.
    EXPECT_EQ(j.port().opens, 0);
  }
}

}  // namespace
}  // namespace bv::print
