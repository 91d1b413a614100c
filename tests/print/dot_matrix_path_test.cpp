// The dot-matrix path (kinds 4 to 8) and its bit-image graphics, byte for byte.
#include <gtest/gtest.h>

#include "tests/print/job_fixture.h"

namespace bv::print {
namespace {

using bvtest::JobFixture;
using bvtest::kCrLf;
using bvtest::tagged_driver;

const std::string kEsc = "\x1B";
const std::string kStripEnd = kEsc + "F" + kEsc + "2" + "<FF></J>";

std::string bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}
std::string times(int n, const std::string& s) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}
std::string zeros(int n) { return std::string(static_cast<std::size_t>(n), '\0'); }

// Text runs default to pair 7 on this path.
std::string run_at(int column, const std::string& text, const std::string& on = "<7>",
                   const std::string& off = "</7>") {
  return "[" + std::string(static_cast<std::size_t>(column - 1), ' ') + "]" + on + text + off + "\r";
}

// Kind 5 spacing (n/180 inch): 30 normal, 20 before pass 1, 10 before pass 2.
std::string kind5_image(const std::string& header, const std::string& pass1, const std::string& pass2) {
  return kEsc + "3" + bytes({20}) + header + pass1 + kCrLf + kEsc + "3" + bytes({10}) + header + pass2;
}
const std::string kKind5Normal = kEsc + "3" + bytes({30});

// A driver whose box table type asks for bit images.
bvtest::DriverBuilder dot_driver(int kind) { return tagged_driver(kind).box_type(1); }

TEST(DotMatrixPath, BoxCornerOfFiveColumns) {
  JobFixture j(dot_driver(5), {"\xC4\xC4\xC4\xC4\xBF"});
  // 196: a line through dot row 5; 191: the line turning down in column 7.
  const std::string h1 = std::string(12, '\x08');
  const std::string corner1 = times(6, "\x08") + "\x0F" + zeros(5);
  const std::string corner2 = zeros(6) + "\xF0" + zeros(5);
  const std::string header = kEsc + "L" + bytes({60, 0});
  EXPECT_BYTES_EQ("<J>" + kind5_image(header, times(4, h1) + corner1, times(4, zeros(12)) + corner2) + kCrLf +
                      kStripEnd,
                  j.print());
}

TEST(DotMatrixPath, FullWidthRowOf2040Columns) {
  JobFixture j(dot_driver(5), {std::string(170, '\xC4')}, 170);
  const std::string header = kEsc + "L" + bytes({0xF8, 0x07});
  EXPECT_BYTES_EQ("<J>" + kind5_image(header, std::string(2040, '\x08'), zeros(2040)) + kCrLf + kStripEnd,
                  j.print());
}

TEST(DotMatrixPath, TextRowsAndBlankRows) {
  // Row 1 blank: only the normal spacing. Row 2 text only: two all-zero passes
  // under the text, whose national letter goes out in its Epson national set.
  // Row 3: marker 240 takes pair 4, other markers their own pair.
  JobFixture j(dot_driver(5).national_type(3), {"", "HI \x81", "\xF0" "A\x02" "B"});
  const std::string header = kEsc + "L" + bytes({48, 0});
  const std::string u_umlaut = kEsc + "R" + bytes({2, 0x7D}) + kEsc + "R" + zeros(1);
  EXPECT_BYTES_EQ("<J>" + kKind5Normal + kCrLf +                                                        //
                      run_at(1, "HI " + u_umlaut) + kind5_image(header, zeros(48), zeros(48)) + kCrLf +  //
                      run_at(1, "A", "<4>", "</4>") + run_at(3, "B", "<2>", "</2>") +
                      kind5_image(kEsc + "L" + bytes({48, 0}), zeros(48), zeros(48)) + kCrLf + kStripEnd,
                  j.print());
}

TEST(DotMatrixPath, SpacingOfEachKind) {
  struct Case {
    int kind;
    std::string normal, before1, before2;
  };
  for (const Case& c : {
           Case{4, kEsc + "A" + bytes({12}), kEsc + "A" + bytes({8}), kEsc + "A" + bytes({4})},
           Case{6, kEsc + "3" + bytes({36}), kEsc + "3" + bytes({24}), kEsc + "3" + bytes({12})},
           Case{8, kEsc + "A" + bytes({12}) + kEsc + "2", kEsc + "A" + bytes({8}) + kEsc + "2",
                kEsc + "A" + bytes({4}) + kEsc + "2"},
       }) {
    JobFixture j(dot_driver(c.kind), {"", "\xC4"});
    const std::string header = kEsc + "L" + bytes({12, 0});
    EXPECT_BYTES_EQ("<J>" + c.normal + kCrLf + c.before1 + header + std::string(12, '\x08') + kCrLf + c.before2 +
                        header + zeros(12) + kCrLf + kStripEnd,
                    j.print())
        << "kind " << c.kind;
  }
}

TEST(DotMatrixPath, BoxType0SendsTheCharactersAndTheNormalSpacing) {
  JobFixture j(tagged_driver(6).box_type(0), {"A\xC4\x07"});
  // The graphics filter keeps the bullet on this path; the literal prefix
  // goes before it. The run finder does not look at the byte right after a
  // run's first character, and the run text is sent unfiltered here, so the
  // line character travels with the "A" as well.
  EXPECT_BYTES_EQ("<J>" + run_at(1, "A\xC4") + "[ \xC4\\\x07]" + kEsc + "3" + bytes({36}) + kCrLf + kStripEnd,
                  j.print());
}

TEST(DotMatrixPath, ShadingAnchorAndFilterBeforeTheImage) {
  JobFixture j(dot_driver(5), {"\x7F\xB0" "A"});
  const std::string shade1 = bytes({0x22, 0, 0x88, 0, 0x22, 0, 0x88, 0, 0x22, 0, 0x88, 0});
  const std::string shade2 = bytes({0x20, 0, 0x80, 0, 0x20, 0, 0x80, 0, 0x20, 0, 0x80, 0});
  EXPECT_BYTES_EQ("<J>" + run_at(3, "A") +
                      kind5_image(kEsc + "L" + bytes({36, 0}), shade1 + shade1 + zeros(12),
                                  shade2 + shade2 + zeros(12)) +
                      kCrLf + kStripEnd,
                  j.print());
}

TEST(DotMatrixPath, Kind7TogglesAroundTheText) {
  JobFixture j(dot_driver(7), {"HI  \xC4", "\xC4"});
  const std::string header = kEsc + "L" + bytes({60, 0});
  const std::string line1 = zeros(48) + std::string(12, '\x08');
  const std::string toggle = kEsc + "!";
  EXPECT_BYTES_EQ("<J>" + toggle + run_at(1, "HI") + toggle + kind5_image(header, line1, zeros(60)) + kCrLf +
                      kind5_image(kEsc + "L" + bytes({12, 0}), std::string(12, '\x08'), zeros(12)) + kCrLf +
                      kStripEnd,
                  j.print());
  EXPECT_FALSE(j.f.progress.kind7.on());
}

// One open per run: a spooler's job or a command's stream holds every form.
TEST(DotMatrixPath, EveryJobKeepsTheChannelOpenAndItsRowCount) {
  JobFixture j(dot_driver(4), {"A"});
  const std::string header = kEsc + "L" + bytes({12, 0});
  const std::string job = "<J>" + run_at(1, "A") + kEsc + "A" + bytes({8}) + header + zeros(12) + kCrLf + kEsc +
                          "A" + bytes({4}) + header + zeros(12) + kCrLf + kStripEnd;
  j.print();
  // The row count of the first job stays for the run.
  j.f.form.set_row(2, "B");
  EXPECT_BYTES_EQ(job + job, j.print(2));
  EXPECT_EQ(j.port().opens, 1);
  EXPECT_EQ(j.port().closes, 0);
}

// A disk file takes the same bytes without being opened again for each form.
TEST(DotMatrixPath, ADiskFileStaysOpenFromFormToForm) {
  JobFixture j(dot_driver(4), {"A"}, 79, "OUT.PRN");
  j.print();
  const std::string one = j.f.printed("OUT.PRN");
  j.print();
  EXPECT_BYTES_EQ(one + one, j.f.printed("OUT.PRN"));
  EXPECT_EQ(j.f.tm.devices->port("OUT.PRN").opens, 1);
}

TEST(DotMatrixPath, WideFormIsPrintedInStrips) {
  JobFixture j(dot_driver(4), {std::string(79, ' ') + "B"});
  const std::string strip1 = kEsc + "A" + bytes({12}) + kCrLf + kStripEnd;
  const std::string header = kEsc + "L" + bytes({12, 0});
  const std::string strip2 = run_at(1, "B") + kEsc + "A" + bytes({8}) + header + zeros(12) + kCrLf + kEsc + "A" +
                             bytes({4}) + header + zeros(12) + kCrLf + kStripEnd;
  EXPECT_BYTES_EQ("<J>" + strip1 + strip2, j.print());
}

TEST(DotMatrixPath, FieldsOnlyFormHasNoGraphicsPass) {
  JobFixture j(dot_driver(7), {"GRID \xC4"});
  j.f.form.fields_only = true;
  Field& field = j.f.form.field(1);
  field.row = 1;
  field.kind = 1;
  field.lines = 1;
  EXPECT_BYTES_EQ("<J>" + kCrLf + kStripEnd, j.print());
}

}  // namespace
}  // namespace bv::print
