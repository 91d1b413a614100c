// Show, then build, gives back the bytes: over the demo files and test
// fixtures of every kind, including files the writers would not make as they
// are (short and long files, padding, text files of other line structure).
#include <gtest/gtest.h>

#include <filesystem>

#include "common/form_files.h"
#include "form/build.h"
#include "form/driver_text.h"
#include "form/form_set_text.h"
#include "form/settings_text.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace bv::form {
namespace {

// Builds the source and expects exactly these files back.
void expect_round_trip(const std::string& source, const std::vector<std::pair<Bytes, Bytes>>& files,
                       const std::string& label) {
  std::vector<BuiltFile> built;
  try {
    built = build_source(source).files;
  } catch (const SourceError& e) {
    FAIL() << label << ": line " << e.line << ": " << e.message << "\n" << source;
  }
  ASSERT_EQ(built.size(), files.size()) << label << "\n" << source;
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(built[i].name, files[i].first) << label;
    EXPECT_BYTES_EQ(files[i].second, built[i].bytes) << label << ": " << files[i].first << "\n" << source;
  }
}

void expect_driver_round_trip(const Bytes& file, const std::string& label) {
  expect_round_trip(show_driver("T.DRV", file), {{"T.DRV", file}}, label);
}

void expect_form_set_round_trip(const FormSetFiles& files, const std::string& label) {
  expect_round_trip(show_form_set(files), files.named_files(), label);
}

bvtest::DriverBuilder laser_driver() {
  bvtest::DriverBuilder b;
  b.description("Laser {4}, \"quoted\"").kind(12).national_type(5).box_type(3).mark(7, "*MARK*");
  b.custom_national(Bytes(48, 'n'));
  for (int k = 0; k <= 15; ++k)
    b.pair(k,
           "\x1b"
           "S" +
               std::to_string(k),
           "E" + std::to_string(k));
  b.pair(2, Bytes("\0 \0", 3), Bytes(1, '\0')).pair(3, Bytes(25, '\0'), "\x1b(s3B");
  for (int c = 1; c <= 175; ++c) b.width(2, c, c % 7 + 20);
  b.line_height(6, 77);
  return b;
}

TEST(RoundTrip, Drivers) {
  const Bytes laser = laser_driver().bytes();
  Bytes unread = laser;
  unread.replace(2000, 4, "tail");
  Bytes every_byte = laser;
  for (int c = 0; c < 256; ++c) every_byte[static_cast<std::size_t>(51 + c % 150)] = static_cast<char>(c);
  const std::pair<Bytes, std::string> cases[] = {
      {bvtest::DriverBuilder().bytes(), "the fixture's default driver"},
      {laser, "every field set"},
      {unread, "bytes no program reads"},
      {every_byte, "all 256 byte values in the font strings"},
      {Bytes(2048, '\0'), "all 00h"},
      {Bytes(2048, ' '), "all blanks"},
      {"Tiny", "a short file"},
      {"", "an empty file"},
      {laser + Bytes(3000, '\xff') + "end", "a longer file"},
  };
  for (const auto& [file, label] : cases) expect_driver_round_trip(file, label);
}

TEST(RoundTrip, DemoFiles) {
  const std::filesystem::path demo = BV_SOURCE_DIR "/examples/demo";
  auto read = [&](const char* name) { return bvtest::read_file(demo / name); };
  expect_driver_round_trip(read("FX.DRV"), "FX.DRV");
  expect_driver_round_trip(read("PLAIN.DRV"), "PLAIN.DRV");
  expect_round_trip(show_settings("FORM.CFG", read("FORM.CFG")), {{"FORM.CFG", read("FORM.CFG")}}, "FORM.CFG");
  expect_round_trip(show_colours("FORM.VID", read("FORM.VID")), {{"FORM.VID", read("FORM.VID")}}, "FORM.VID");
  FormSetFiles set;
  set.name = "DEMO";
  set.form = read("DEMO.FRM");
  set.windows = read("DEMO.FRX");
  set.fields = read("DEMO.FRF");
  set.values = read("DEMO.FRD");
  set.data = read("DEMO.DAT");
  expect_form_set_round_trip(set, "the demo form set");
}

Bytes every_grid_byte() {
  Bytes row;
  for (int c = 0; c < 256; ++c) row += static_cast<char>(c);
  return row;
}

TEST(RoundTrip, FormSets) {
  // Grid rows with every byte value, markers, anchors before shading and not.
  std::vector<std::string> rows = {"\xda\xc4\xbf {1}bold\x04 plain \x0f\xf0",
                                   "",
                                   "",
                                   "   \x7f\xb0\xb0 \x7f\x7f\xb1 x\x7f",
                                   every_grid_byte().substr(0, 170),
                                   every_grid_byte().substr(170),
                                   "",
                                   "",
                                   "",
                                   "last  "};
  FormSetFiles set;
  set.name = "PAY";
  set.form = bvtest::form_file(rows);
  set.windows = bvtest::window_record(4, 4, 1, "Anchored {braces} and \"quotes\"") +
                bvtest::window_record(0, 0, 0, "") + bvtest::window_record(0, 0, 0, "") +
                bvtest::window_record(9, 9, 2, Bytes("\x10right\x19next line\x1d\0", 18)) +
                bvtest::window_record(-1, 300, 7, Bytes(180, '\xfe'));
  bvtest::FieldDef date{5, 9, 1, 3, 3, 1, 8, "", "", ""};
  bvtest::FieldDef off{6, 9, 5, 1, 0, 0, 10, "Name", Bytes(25, 'y'), Bytes("A-99\0", 5)};
  set.fields = bvtest::field_record(date) + bvtest::field_record({0, 0, 0, 0, 0, 0, 0, "", "", ""}) +
               bvtest::field_record({0, 0, 0, 0, 0, 0, 0, "", "", ""}) + bvtest::field_record(off);
  set.values = "\"\",\"Walk-in, customer\",\"\xf7quoted\xf7\"\r\n";
  set.settings = "0,1,1,3,0\r\n";
  set.data = "\"a\",\"b\"\r\n\"c\",\"d, e\"\r\n";
  expect_form_set_round_trip(set, "a full form set");

  FormSetFiles narrow;
  narrow.name = "NARROW";
  narrow.form = bvtest::form_file({"one", "two"}, 79);
  expect_form_set_round_trip(narrow, "79-byte rows");
  narrow.form = bvtest::form_file(std::vector<std::string>(100, "x"), 79);
  expect_form_set_round_trip(narrow, "100 rows of 79 bytes");
  narrow.form = Bytes();
  expect_form_set_round_trip(narrow, "an empty form file");

  FormSetFiles odd;
  odd.name = "ODD";
  odd.form = bvtest::form_file(std::vector<std::string>(101, "y"), 79);  // 7979 bytes: 47 rows of 170
  odd.windows = bvtest::window_record(1, 1, 1, "w") + "tail";            // less than half a record after
  odd.fields = bvtest::field_record(date).substr(0, 100);                // a short last record
  expect_form_set_round_trip(odd, "lengths that are no whole number of records");

  FormSetFiles big;
  big.name = "BIG";
  big.form = bvtest::form_file(std::vector<std::string>(104, "row"));
  big.windows = big.fields = Bytes();
  for (int e = 0; e < 203; ++e) *big.windows += bvtest::window_record(e % 3, 1, e % 2, e % 5 ? "" : "t");
  for (int i = 0; i < 202; ++i) *big.fields += bvtest::field_record(i % 4 ? off : date);
  expect_form_set_round_trip(big, "more rows, windows and fields than the tables hold");

  FormSetFiles fields_only;
  fields_only.name = "FO.FRM";
  fields_only.fields = bvtest::field_record(date);
  fields_only.values = "";
  expect_form_set_round_trip(fields_only, "fields alone, no grid");
}

// Text files the list writer would not make as they are are kept as written.
TEST(RoundTrip, TextFilesKeptAsWritten) {
  const Bytes texts[] = {
      "\"a\",\"b\"\r\n\"c\"\r\n",  // values over two lines
      "a, b ,c\r\n",               // unquoted, blanks
      "\"a\",\"b\"",               // no line end at the end
      "\"a\"\n\"b\"\n",            // LF line ends
      "x\ry\r\n \r\n\r\n",         // a lone CR, a blank line, an empty line
      "trailing blanks   \r\n",
      "\x1a\"after end\"\r\n",  // 1Ah ends a text file
      "\"{\",\"\x01\"\r\n",
      "\r\n",
  };
  for (const Bytes& t : texts) {
    FormSetFiles set;
    set.name = "T";
    set.values = t;
    set.data = t;
    set.settings = t;
    expect_form_set_round_trip(set, "value files " + bvtest::hex(t));
    expect_round_trip(show_settings("FORM.CFG", t), {{"FORM.CFG", t}}, "FORM.CFG " + bvtest::hex(t));
    expect_round_trip(show_colours("FORM.VID", t), {{"FORM.VID", t}}, "FORM.VID " + bvtest::hex(t));
  }
  const Bytes settings[] = {
      bvtest::cfg_line(".", "FX.DRV", "LPT1"),
      bvtest::cfg_line("C:\\DATA,OLD", "LJ.DRV", "|odd", 132, 3, 375),
      "\"D\",\"FX.DRV\",\"OUT.PRN\",80,2\r\n375,5,1,2,3\r\n",
      "\".\",\"FX.DRV\",\"LPT1\",79,1,1,0,0,0,0,11\r\n",
  };
  for (const Bytes& s : settings) expect_round_trip(show_settings("FORM.CFG", s), {{"FORM.CFG", s}}, s);
  for (const Bytes& v :
       {bvtest::colour_vid(), Bytes("0,7,0,3,15,1,14,4,15,1,14,3\r\n"), Bytes("-1,99,0,0,0,0\r\n0,0,0,0,0,0\r\n")})
    expect_round_trip(show_colours("FORM.VID", v), {{"FORM.VID", v}}, v);
}

}  // namespace
}  // namespace bv::form
