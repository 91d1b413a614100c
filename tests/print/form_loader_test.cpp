/*
 * Tests the loading of a form from its files: the grid from PAY.FRM, windows from PAY.FRX, fields
 * from PAY.FRF and settings from PAY.FRC. A test writes the files it needs and sets the switches;
 * FormLoad::load then runs load_form and keeps its result in loaded and its end in the run's
 * status, where the checks find them. The cases cover which files are read in which mode, which
 * missing file stops the run or ends the program, and how the tables stay within their bounds on
 * odd input.
 */
#include <gtest/gtest.h>

#include <random>

#include "common/data_directory.h"
#include "common/form_files.h"
#include "print/startup/form_loader.h"
#include "tests/print/print_fixture.h"
#include "tests/support/fixtures.h"

namespace bv::print {
namespace {

using bvtest::FieldDef;
using bvtest::field_record;
using bvtest::form_file;
using bvtest::window_record;

struct FormLoad : bvtest::PrintFixture {
  FormLoad() { options.form_name = "PAY"; }
  void fields_mode_with_data_file() { options.switches.fields_mode = options.switches.data_file_mode = true; }
  // The form named on the command line, loaded as the run flow loads it: the
  // load's end goes into the run's status, and a missing form file outside
  // fields mode ends the program.
  void load() {
    Loaded<LoadedForm> result =
        load_form(files, messages, tm.machine->clock(), options.switches, form_file_name(options.form_name));
    // The value and the end are stored before the throw below, so a test that catches ProgramEnd,
    // or one whose load failed, can still look at both.
    loaded = std::move(result.value);
    status.take(result.end);
    if (result.end == LoadEnd::FormFileMissing) throw host::ProgramEnd{exit_code(ExitStatus::Fatal)};
  }
  std::string current_directory() const { return tm.machine->drives().current_path(); }
  // Searches for a part of any announcement, because the full lines also hold padding and the key
  // prompt.
  bool announced(const std::string& line) const {
    for (const std::string& a : tm.machine->announcements())
      if (a.find(line) != std::string::npos) return true;
    return false;
  }
  // A full grid row of 170 columns, counted from 1, with the anchor byte 7F at the given column. A
  // window is kept only if its cell holds this byte.
  std::string anchored_row(int column) const {
    std::string r(170, ' ');
    r[static_cast<std::size_t>(column - 1)] = '\x7f';
    return r;
  }
  LoadedForm loaded;
};

TEST(FormLoader, FormGridAndWindows) {
  FormLoad f;
  // Row 2 has its anchor at column 10. In row 4 the anchor at column 1 is replaced by an x, so no
  // cell of that row can hold a window.
  f.dir.write("PAY.FRM", form_file({"INVOICE", f.anchored_row(10), "", "x" + f.anchored_row(1).substr(1)}));
  // Only the first record points at an anchor. The others name a blank cell, the x and a place
  // outside the grid, and each must be refused.
  f.dir.write("PAY.FRX", window_record(2, 10, 3, "Kept window   ") + window_record(4, 2, 1, "no anchor there") +
                             window_record(4, 1, 2, "wrong cell") + window_record(-5, 300, 1, "off the grid"));
  f.dir.write("PAY.FRF", field_record(FieldDef{}));  // not read without fields mode
  f.load();

  const FormModel& form = f.loaded.model;
  EXPECT_FALSE(f.status.abort);
  EXPECT_EQ(form.row(1), fit("INVOICE", 170));
  EXPECT_EQ(form.row(5), blanks(170));
  EXPECT_EQ(form.window(0).type, 3);
  // Trailing blanks of the record's text are dropped.
  EXPECT_EQ(form.window(0).text, "Kept window");
  // A refused record leaves its entry empty, with type 0 and no text.
  for (int e = 1; e <= 4; ++e) {
    EXPECT_EQ(form.window(e).type, 0) << e;
    EXPECT_EQ(form.window(e).text, "") << e;
  }
  EXPECT_EQ(form.field(1).kind, 0);
  EXPECT_EQ(f.screen_row(25).substr(69, 7), "Loading");
  EXPECT_EQ(f.attr(25, 70), 0x80 | 0x0F) << "blinking message foreground";
}

// The file does not state its record width, so the loader tells 79-column forms from 170-column
// ones by the length alone.
TEST(FormLoader, RecordWidthFromTheLength) {
  {
    FormLoad f;
    Bytes narrow;
    for (int r = 1; r <= 100; ++r) narrow += fit("r" + std::to_string(r), 78) + "|";
    // Guards the test's own arithmetic: 100 records of 79 bytes.
    ASSERT_EQ(narrow.size(), 7900u);
    f.dir.write("PAY.FRM", narrow);
    f.load();
    EXPECT_EQ(f.loaded.model.row(1), fit("r1", 78) + "|" + blanks(91));
    EXPECT_EQ(f.loaded.model.row(100), fit("r100", 78) + "|" + blanks(91));
    EXPECT_EQ(f.loaded.model.row(101), blanks(170));
  }
  {
    FormLoad f;
    // 7979 is 101 times 79, yet it is read with 170 columns, so divisibility by 79 does not
    // decide. 46 full records take 7820 bytes and leave 159 for row 47.
    Bytes bytes(7979, 'a');
    bytes.back() = 'z';
    f.dir.write("PAY.FRM", bytes);
    f.load();
    EXPECT_EQ(f.loaded.model.row(1), Bytes(170, 'a'));
    EXPECT_EQ(f.loaded.model.row(47), Bytes(158, 'a') + "z" + blanks(11)) << "the last record is 159 bytes";
    EXPECT_EQ(f.loaded.model.row(48), blanks(170));
  }
  {
    FormLoad f;
    std::vector<std::string> rows;
    for (int r = 1; r <= 110; ++r) rows.push_back("row " + std::to_string(r));
    f.dir.write("PAY.FRM", form_file(rows));
    f.load();
    // The file holds 110 rows; those after row 102 must not disturb it.
    EXPECT_EQ(f.loaded.model.row(102), fit("row 102", 170));
  }
}

TEST(FormLoader, PlainTextFormReadsNoCompanions) {
  FormLoad f;
  f.options.form_name = "NOTES.TXT";
  f.options.switches.fields_mode = true;
  Bytes text;
  // Odd lines end in CR LF and even ones in LF alone, and both must end a row.
  for (int i = 1; i <= 120; ++i) text += "line " + std::to_string(i) + (i % 2 ? "\r\n" : "\n");
  f.dir.write("NOTES.TXT", text);
  // The name a window file would have if the last letter were exchanged, as PAY.FRM leads to
  // PAY.FRX.
  f.dir.write("NOTES.TXX", window_record(1, 1, 1, "never"));
  f.load();
  EXPECT_FALSE(f.status.abort);
  EXPECT_EQ(f.loaded.model.row(1), fit("line 1", 170));
  EXPECT_EQ(f.loaded.model.row(102), fit("line 102", 170));
  EXPECT_EQ(f.loaded.model.window(0).type, 0);
  EXPECT_FALSE(f.announced("[402]")) << "no field files for a plain-text form, even in fields mode";

  FormLoad g;
  g.options.form_name = "MISSING.TXT";
  g.load();  // reported, not the end of the program
  EXPECT_TRUE(g.status.abort);
  EXPECT_TRUE(g.announced("[402] File (MISSING.TXT) Not Found"));
}

TEST(FormLoader, FieldsAloneWithoutAFormFile) {
  FormLoad f;
  f.fields_mode_with_data_file();
  FieldDef d;
  d.row = 3;
  d.column = 4;
  // In fields mode the field definitions are enough: the missing PAY.FRM makes this a fields-only
  // form with a blank grid.
  f.dir.write("PAY.FRF", field_record(d) + field_record(d));
  f.dir.write("PAY.FRX", window_record(1, 1, 1, "not read without a form file"));
  f.load();
  EXPECT_FALSE(f.status.abort);
  EXPECT_TRUE(f.loaded.model.fields_only);
  EXPECT_EQ(f.loaded.model.field(2).row, 3);
  EXPECT_EQ(f.loaded.model.field_count(), 2);
  EXPECT_EQ(f.loaded.model.window(0).type, 0);
  EXPECT_EQ(f.loaded.model.row(1), blanks(170));
}

TEST(FormLoader, MissingFieldDefinitionsInFieldsMode) {
  FormLoad f;
  f.fields_mode_with_data_file();
  f.dir.write("PAY.FRM", form_file({"A"}));
  f.load();
  EXPECT_TRUE(f.status.abort);
  EXPECT_TRUE(f.announced("[402] File (PAY.FRF) Not Found"));
  // One key wait means the missing file was reported once.
  EXPECT_EQ(f.tm.keys->waits(), 1);
}

TEST(FormLoader, MissingFormFileEndsTheProgram) {
  FormLoad f;
  // Writing a file creates folder D, so the data path is valid and the load fails on the form
  // file, not with message 401.
  f.dir.write("D/.keep", "");
  f.options.settings.data_path = "D";
  try {
    f.load();
    FAIL() << "the program goes on";
  } catch (const host::ProgramEnd& end) {
    EXPECT_EQ(end.status, 1);
  }
  EXPECT_TRUE(f.status.abort);
  EXPECT_TRUE(f.announced("[402] File (PAY.FRM) Not Found"));
  // The switch to the data directory is undone even when the program is about to end.
  EXPECT_EQ(f.current_directory(), f.options.startup.directory);
}

TEST(FormLoader, DataDirectory) {
  FormLoad f;
  f.dir.write("FORMS/PAY.FRM", form_file({"FROM THE DATA DIRECTORY"}));
  f.options.settings.data_path = "FORMS";
  f.load();
  EXPECT_EQ(f.loaded.model.row(1), fit("FROM THE DATA DIRECTORY", 170));
  EXPECT_EQ(f.current_directory(), f.options.startup.directory) << "switched back";

  FormLoad g;
  // A form of the right name lies in the start directory; a bad data path must not fall back to
  // it.
  g.dir.write("PAY.FRM", form_file({"HERE"}));
  g.options.settings.data_path = "NO SUCH DIR";
  g.load();
  EXPECT_TRUE(g.status.abort);
  EXPECT_TRUE(g.announced("[401] Invalid Data Path"));
  EXPECT_EQ(g.loaded.model.row(1), blanks(170)) << "nothing is loaded";
  EXPECT_EQ(g.current_directory(), g.options.startup.directory);
}

TEST(FormLoader, FormSettingsFile) {
  struct Case {
    Bytes frc;
    bool fields_only;
    int item2, landscape, copies;
  };
  // Items may be separated by commas or line ends. Item 2 turns on fields-only for any value but
  // 0, as the 7 shows; item 3 is 1 for landscape and 2 for portrait; item 4 is the number of
  // copies.
  const Case cases[] = {
      {"0,1,1,3,0\r\n", true, 1, 1, 3},
      {"0,0,2,5,0\r\n", false, 0, 0, 5},
      {"0\r\n7\r\n1\r\n2\r\n0\r\n", true, 7, 1, 2},
      {"0,0,2", false, 0, 0, 9},    // item 4 missing: FORM.CFG's copies stay
      {"0,0,2,4", false, 0, 0, 4},  // item 5 missing
      {"0,0", false, 0, 1, 9},  // items 3 and 4 missing: FORM.CFG's values stay
      {"", false, 0, 1, 9},
  };
  for (const Case& c : cases) {
    FormLoad f;
    f.fields_mode_with_data_file();
    // Both files exist, because a missing form file would set fields_only by itself and hide what
    // PAY.FRC says.
    f.dir.write("PAY.FRM", form_file({"A"}));
    f.dir.write("PAY.FRF", field_record(FieldDef{}));
    f.dir.write("PAY.FRC", c.frc);
    f.load();
    // A setting stays unset when its item is missing, and value_or then supplies the value
    // FORM.CFG would have given.
    EXPECT_EQ(f.loaded.model.fields_only, c.fields_only) << c.frc;
    // Items 3 and 4 replace FORM.CFG's landscape 1 and 9 copies when they are there.
    EXPECT_EQ(f.loaded.settings.landscape.value_or(true), c.landscape == 1) << c.frc;
    EXPECT_EQ(f.loaded.settings.copies.value_or(9), c.copies) << c.frc;
  }
}

TEST(FormLoader, TablesHoldWhatFits) {
  FormLoad f;
  f.fields_mode_with_data_file();
  // Every cell is an anchor, so no window is refused for its position and only the table's size
  // limits them.
  std::vector<std::string> rows(102, std::string(170, '\x7f'));
  f.dir.write("PAY.FRM", form_file(rows));
  Bytes windows, fields;
  // Row and column wrap to stay on the grid: record 200 lies at row 99, column 31. Windows count
  // from 0 and fields from 1, so w200 and v200 both belong at index 200 of their tables.
  for (int e = 0; e < 230; ++e) windows += window_record(1 + e % 102, 1 + e % 170, 1, "w" + std::to_string(e));
  FieldDef d;
  for (int i = 1; i <= 230; ++i) {
    // Every third field has 0 lines, which makes it undefined.
    d.lines = i % 3 == 0 ? 0 : 1;
    d.text3 = "v" + std::to_string(i);
    fields += field_record(d);
  }
  f.dir.write("PAY.FRX", windows);
  f.dir.write("PAY.FRF", fields);
  f.load();
  EXPECT_EQ(f.loaded.model.window(200).text, "w200");
  EXPECT_EQ(f.loaded.model.field(200).text3, "v200");
  EXPECT_EQ(f.loaded.model.field(199).kind, 1);
  // The dropped field keeps its place, so field 199 does not move down.
  EXPECT_EQ(f.loaded.model.field(198).kind, 0) << "0 lines";
  // The 30 definitions past field 200 are left out.
  EXPECT_EQ(f.loaded.model.field_count(), 200);
}

// Truncated, empty, oversized and garbage files load without leaving the tables.
TEST(FormLoader, BadFilesLoadSafely) {
  // A fixed seed gives the same junk on every run, so a failure can be repeated.
  std::mt19937 rng(99);
  auto junk = [&rng](std::size_t n) {
    Bytes b(n, '\0');
    for (char& c : b) c = static_cast<char>(rng() & 0xFF);
    return b;
  };
  // Runs from an empty file to one far larger than the grid, and includes the two lengths on
  // either side of the record width choice, 7900 and 7979.
  const std::size_t lengths[] = {0, 1, 100, 185, 187, 7900, 7979, 100000};
  for (std::size_t n : lengths) {
    FormLoad f;
    f.fields_mode_with_data_file();
    f.dir.write("PAY.FRM", junk(n));
    f.dir.write("PAY.FRX", junk(n));
    f.dir.write("PAY.FRF", junk(n));
    f.dir.write("PAY.FRC", junk(n));
    ASSERT_NO_THROW(f.load()) << n;
    for (int r = 1; r <= kGridRows; ++r) ASSERT_EQ(f.loaded.model.row(r).size(), 170u);
    for (int e = 0; e < kWindowCount; ++e) {
      const Window& w = f.loaded.model.window(e);
      // Whatever the junk says, a window that was kept must stand on an anchor, byte 127, of the
      // grid loaded with it.
      if (w.type != 0) {
        ASSERT_EQ(at(f.loaded.model.row(w.row), w.column), 127) << n;
      }
    }
    EXPECT_LE(f.loaded.model.field_count(), 200);
  }
}

}  // namespace
}  // namespace bv::print
