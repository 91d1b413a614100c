// Data fields and text windows as a user prints them: the built bvprint in a
// folder with a form set, a character printer writing to a disk file, the
// printer bytes compared in full.
#include <gtest/gtest.h>

#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace {

using bvtest::FieldDef;

// Pair k prints as "<k>" and "</k>"; pair 8 (move to the column) as "[" "]".
bvtest::DriverBuilder tagged_character_printer() {
  bvtest::DriverBuilder d;
  d.description("Tagged").kind(3).pair(0, "<J>", "</J>").pair(8, "[", "]").pair(10, "<FF>", "");
  for (int k : {1, 4, 7}) d.pair(k, "<" + std::to_string(k) + ">", "</" + std::to_string(k) + ">");
  return d;
}

FieldDef field(int row, int column, int width, int kind = 1, int sub_kind = 0, const std::string& text3 = "") {
  FieldDef f;
  f.row = row;
  f.column = column;
  f.width = width;
  f.lines = 2;
  f.kind = kind;
  f.sub_kind = sub_kind;
  f.text3 = text3;
  return f;
}

struct Folder {
  Folder() {
    dir.write("FORM.VID", bvtest::colour_vid());
    dir.write("FORM.CFG", bvtest::cfg_line("DATA", "TAG.DRV", "OUT.PRN"));
    dir.write("TAG.DRV", tagged_character_printer().bytes());
  }
  void fields(const std::vector<FieldDef>& defs) {
    std::string frf;
    for (const FieldDef& d : defs) frf += bvtest::field_record(d);
    dir.write("DATA/NAME.FRF", frf);
  }
  bvtest::RunResult run(const std::string& switches) {
    return bvtest::run_bvprint(dir.path(), {"NAME", switches, "/P"}, {{"BV_CLOCK", "2026-03-04 10:20"}});
  }
  // A data-file run prints with the data directory current, so its disk-file
  // output lands there.
  std::string printed(const std::string& name = "OUT.PRN") const {
    return dir.exists(name) ? dir.read(name) : std::string("(nothing)");
  }
  bvtest::TempDir dir;
};

// One form: the job's start, the rows, the page eject and the job's end.
std::string job(const std::string& rows) { return "<J>" + rows + "<FF></J>"; }
// A field line moved to its column.
std::string field_line(int column, const std::string& text) {
  return "<7>" + std::string(static_cast<std::size_t>(column - 1), ' ') + text + "\r</7>";
}

TEST(FieldsEndToEnd, DefaultValuesBesideTheFormText) {
  Folder f;
  f.dir.write("DATA/NAME.FRM", bvtest::form_file({"Name:", "", "Date:"}));
  f.fields({field(1, 7, 10), field(3, 7, 8, 3, 3)});
  f.dir.write("DATA/NAME.FRD", "He said \xF7hi\xF7,\"01/01/99\"\r\n");
  auto r = f.run("/FI");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_BYTES_EQ(job("[]<4>Name:</4>\r[]" + field_line(7, "He said ") + "\r\n" +  //
                      "[]" + field_line(7, "\"hi\"") + "\r\n" +                    //
                      "[]<4>Date:</4>\r[]" + field_line(7, "03/04/26") + "\r\n"),
                  f.printed());
}

TEST(FieldsEndToEnd, StoredValuesWithDE) {
  Folder f;
  f.fields({field(1, 1, 8, 3, 3), field(1, 10, 5, 4, 3), field(2, 1, 8, 8, 2, "0041")});
  f.dir.write("DATA/NAME.FRD", "\"01/01/99\",23:59,7\r\n");
  auto r = f.run("/DE");
  ASSERT_EQ(r.status, 0) << r.err;
  // Fields alone (no form file): rows 1 to 3, the last field's two lines.
  EXPECT_BYTES_EQ(job(field_line(1, "01/01/99") + field_line(10, "23:59") + "\r\n" + field_line(1, "7") + "\r\n\r\n"),
                  f.printed());
  // The counter moves on from the value printed.
  EXPECT_EQ(f.dir.read("DATA/NAME.FRF").substr(127 * 2 + 57, 70), bvtest::field_record(field(1, 1, 1, 1, 0, "8")).substr(57));
}

TEST(FieldsEndToEnd, ACounterIsPrintedThenAdvancedInTheDefinitionFile) {
  Folder f;
  FieldDef other = field(2, 1, 5);
  other.text1 = "keep me";
  other.text3 = "and me";
  f.fields({field(1, 1, 6, 8, 2, "A-99"), other});
  const std::string frf = f.dir.read("DATA/NAME.FRF");
  f.dir.write("DATA/NAME.FRD", "ignored,text\r\n");
  auto r = f.run("/FI");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string rows = "\r\n" + field_line(1, "text") + "\r\n\r\n";
  EXPECT_BYTES_EQ(job(field_line(1, "A-99") + rows), f.printed());
  std::string expected = frf;
  expected.replace(57, 70, bvtest::field_record(field(1, 1, 1, 1, 0, "B-00")).substr(57));
  EXPECT_BYTES_EQ(expected, f.dir.read("DATA/NAME.FRF"));

  r = f.run("/FI");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_BYTES_EQ(job(field_line(1, "A-99") + rows) + job(field_line(1, "B-00") + rows), f.printed());
}

TEST(FieldsEndToEnd, OneFormPerDataRecord) {
  Folder f;
  f.fields({field(1, 1, 3), field(1, 5, 10), field(1, 16, 8, 3, 3), field(1, 25, 4, 8, 2, "X1"), field(1, 30, 3)});
  // Records need not follow lines; the last one ends early, so its missing
  // items repeat the record before.
  f.dir.write("DATA/NAME.DAT", "1,\"Smith, J\",d,c,A\r\n2,Jones\nd,c,B\r\n\r\n3,\"Lee\"");
  auto r = f.run("/DAT");
  ASSERT_EQ(r.status, 0) << r.err;
  auto form = [&](const std::string& number, const std::string& name, const std::string& last) {
    return job(field_line(1, number) + field_line(5, name) + field_line(16, "03/04/26") + field_line(25, "X1") +
               field_line(30, last) + "\r\n\r\n");
  };
  EXPECT_BYTES_EQ(form("1", "Smith, J", "A") + form("2", "Jones", "B") + form("3", "Lee", "B"),
                  f.printed("DATA/OUT.PRN"));
  EXPECT_FALSE(f.dir.exists("OUT.PRN"));
  // A data-file run does not advance counters.
  EXPECT_EQ(f.dir.read("DATA/NAME.FRF").substr(127 * 3 + 57, 2), "X1");
}

TEST(FieldsEndToEnd, AMissingDataFileStopsBeforePrinting) {
  Folder f;
  f.fields({field(1, 1, 3)});
  auto r = f.run("/DAT");
  EXPECT_NE(r.err.find("[402] File (NAME.DAT) Not Found"), std::string::npos) << r.err;
  EXPECT_FALSE(f.dir.exists("OUT.PRN"));
  EXPECT_FALSE(f.dir.exists("DATA/OUT.PRN"));
}

TEST(FieldsEndToEnd, ATextWindowFillsTheCellsRightOfItsAnchor) {
  Folder f;
  f.dir.write("DATA/NAME.FRM", bvtest::form_file({"\x7F  \xB3", "   \xB3", "\xC0\xC4\xC4\xD9"}));
  f.dir.write("DATA/NAME.FRX", bvtest::window_record(1, 1, 1, "ABCDEFGH"));
  auto r = f.run("");
  ASSERT_EQ(r.status, 0) << r.err;
  // Three cells of 30 units hold two letters; the bottom border ends the window.
  EXPECT_BYTES_EQ(job("[]<1>AB\r</1>[   \xB3]\r\n"
                      "[]<1>CD\r</1>[   \xB3]\r\n"
                      "[\xC0\xC4\xC4\xD9]\r\n"),
                  f.printed());
}

}  // namespace
