/*
 * Tests how the fields of a form get their values and how counters move on after printing.
 * ValuesFixture builds the field table in memory and NAME.FRF on disk from one list of
 * definitions, so both agree at the start. A test then writes NAME.FRD or NAME.DAT, runs a step of
 * the run flow on it and looks at the form, status, form counter and announcements that the steps
 * share. The counter update tests compare NAME.FRF byte for byte, because the next counter value
 * is stored there.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include <gtest/gtest.h>

#include "host/text_input.h"
#include "host/runtime_error.h"
#include "print/fields/counter_text.h"
#include "print/fields/counter_update.h"
#include "print/fields/data_file_run.h"
#include "print/fields/field_values.h"
#include "print/job/print_job.h"
#include "tests/print/job_fixture.h"
#include "tests/support/fixtures.h"

namespace bv::print {
namespace {

using bvtest::FieldDef;

// A form NAME.FRM in fields mode whose field table holds the given
// definitions, as the loader leaves it, with NAME.FRF written beside it.
struct ValuesFixture : bvtest::PrintFixture {
  explicit ValuesFixture(const std::vector<FieldDef>& defs) {
    options.form_name = "NAME";
    options.switches.fields_mode = true;
    page.fields_mode = true;
    std::string frf;
    for (std::size_t i = 0; i < defs.size(); ++i) {
      const FieldDef& d = defs[i];
      // Fields are numbered from 1, so definition i becomes field i + 1 and record i + 1 of
      // NAME.FRF. The counter tests rely on this match.
      form.field(static_cast<int>(i) + 1) =
          Field{d.row, d.column, d.flags, d.kind, d.sub_kind, d.lines, d.width, d.text1, d.text2, d.text3};
      frf += bvtest::field_record(d);
    }
    dir.write("NAME.FRF", frf);
  }
  // Ends at the form's own field count, so the length of the result also shows how far the form
  // thinks its fields reach.
  std::vector<Bytes> values() const {
    std::vector<Bytes> v;
    for (int i = 1; i <= form.field_count(); ++i) v.push_back(form.value(i));
    return v;
  }
  // The steps as the run flow calls them for NAME.FRM, their ends taken into
  // the run's status.
  void fill_defaults() {
    Reading reading(files);
    status.take(fill_from_default_values(files, reading, tm.machine->clock(), "NAME.FRD",
                                         options.switches.no_substitution ? Substitution::Off : Substitution::On,
                                         form));
  }
  void data_run() {
    // The callback builds a fresh job for the number it is handed and runs the real print step, so
    // the tests see true output and a true cancel.
    status.take(data_file_run(files, tm.machine->clock(), out, form_file, {}, form, form_counter,
                              [&](int form_number) { return print_step(job(form_number), out, messages, progress, files); }));
  }
  // Returns nothing to the status: a failing update shows itself as a thrown host::ProgramEnd.
  void update_counters() { counter_update(files, options.switches, form_printed, "NAME.FRF", form); }

  Bytes form_file = "NAME.FRM";
  int form_counter = 1;
  Printed form_printed = Printed::Complete;  // how the form before the counter update printed
};

FieldDef text_field() { return {}; }
// Kind and sub-kind together choose the system value. Text 3 matters for counters, where it holds
// the value to print next.
FieldDef system_field(int kind, int sub_kind, const std::string& text3 = "") {
  FieldDef d;
  d.kind = kind;
  d.sub_kind = sub_kind;
  d.text3 = text3;
  return d;
}
FieldDef date_field() { return system_field(3, 3); }
FieldDef time_field() { return system_field(4, 3); }
FieldDef counter_field(const std::string& next) { return system_field(8, 2, next); }

TEST(DefaultValues, SystemValuesAndTheQuoteStandIn) {
  for (bool no_substitution : {false, true}) {
    SCOPED_TRACE(no_substitution ? "/DE" : "/FI");
    ValuesFixture f({text_field(), date_field(), time_field(), counter_field("A-99"), text_field()});
    // The items run on over the line end, five for five fields. The byte F7 stands for a double
    // quote inside an item, since real quotes enclose items that hold commas.
    f.dir.write("NAME.FRD", "He said \xF7hi\xF7,\"01/01/99\",12:00\r\nX,\"a, b\"\r\n");
    f.options.switches.no_substitution = no_substitution;
    f.fill_defaults();
    EXPECT_FALSE(f.status.abort);
    // With substitution on, the items of fields 2 to 4 are still used up and then replaced by the
    // clock's date and time and the counter, so "a, b" reaches field 5 either way.
    const std::vector<Bytes> expected =
        no_substitution ? std::vector<Bytes>{"He said \"hi\"", "01/01/99", "12:00", "X", "a, b"}
                        : std::vector<Bytes>{"He said \"hi\"", "12/22/26", "09:05", "A-99", "a, b"};
    EXPECT_EQ(f.values(), expected);
  }
}

TEST(DefaultValues, TooFewItemsKeepTheValuesAndTheCountIsRecomputed) {
  ValuesFixture f({text_field(), text_field(), text_field(), date_field()});
  f.form.value(3) = "kept";
  f.form.field(6) = Field{.row = 1, .column = 1, .flags = Field::kPrinted, .kind = 1, .lines = 1, .width = 5};  // a field the count must reach
  // Two items, "a" and an empty one. The empty item clears field 2, while field 3 gets no item at
  // all and keeps its value; the date needs none.
  f.dir.write("NAME.FRD", "a,\r\n");
  f.fill_defaults();
  // The count is the highest defined field number, not the number of defined fields: field 5 is a
  // gap and still counts.
  EXPECT_EQ(f.form.field_count(), 6);
  EXPECT_EQ(f.values(), (std::vector<Bytes>{"a", "", "kept", "12/22/26", "", ""}));
}

TEST(DefaultValues, AMissingFileStopsTheRun) {
  ValuesFixture f({text_field()});
  f.fill_defaults();
  EXPECT_TRUE(f.status.abort);
  // The text is fitted to 46 columns before the key prompt, so the expected line must be padded
  // the same way.
  EXPECT_EQ(f.tm.machine->announcements().back(), "[402] " + fit("File (NAME.FRD) Not Found", 46) +
                                                       "   [any key to continue]");
}

TEST(DataFile, ReadsRecordAfterRecord) {
  struct Case {
    const char* what;
    Bytes data;
    int forms;
    std::vector<Bytes> last;  // the values of the last form
  };
  const Bytes long_item(100000, 'L');
  // Items are one stream, dealt out to the two fields in turn: "1,a,2", "b", "3,c" gives the forms
  // (1,a), (2,b) and (3,c). When the stream ends inside a form, that form still prints. The byte
  // strings with a leading zero byte need their explicit length, and the literal after Ctrl+Z is
  // split so that the 2 does not join the hex escape.
  const Case cases[] = {
      {"three records", "1,x\r\n2,y\r\n3,z\r\n", 3, {"3", "z"}},
      {"a record cut short keeps the previous values", "1,a\r\n2", 2, {"2", "a"}},
      {"records need not follow lines", "1,a,2\r\nb\r\n3,c", 3, {"3", "c"}},
      {"quotes hold commas", "\"1,5\",\"a,b\" \r\n", 1, {"1,5", "a,b"}},
      {"bare line feeds", "1,a\n2,b\n", 2, {"2", "b"}},
      {"blank lines hold no item", "\r\n1,a\r\n\r\n\r\n2,b\r\n\r\n  \r\n", 2, {"2", "b"}},
      {"no line end at the end", "1,a", 1, {"1", "a"}},
      {"an empty file prints nothing", "", 0, {"", ""}},
      {"a very long item keeps the longest text DOS held", "1," + long_item + "\r\n", 1,
       {"1", long_item.substr(0, host::kLongestText)}},
      {"binary bytes belong to the item", Bytes("\x00\x01\xFF,\x1B\x7F\x80\r\n", 9), 1,
       {Bytes("\x00\x01\xFF", 3), "\x1B\x7F\x80"}},
      {"Ctrl+Z ends the file", "1,a\r\n\x1A" "2,b\r\n", 1, {"1", "a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ValuesFixture f({text_field(), text_field()});
    f.options.switches.data_file_mode = true;
    f.dir.write("NAME.DAT", c.data);
    f.data_run();
    // Running out of data is the normal end of the run, even for an empty file.
    EXPECT_FALSE(f.status.abort);
    // The counter starts at 1 and moves on once per printed form, so three records leave it at 4.
    EXPECT_EQ(f.form_counter, 1 + c.forms);
    EXPECT_EQ(f.values(), c.last);
  }
}

TEST(DataFile, PrintsOneNumberedFormPerRecord) {
  FieldDef name = text_field();
  name.row = name.column = 1;
  ValuesFixture f({name});
  f.options.switches.data_file_mode = true;
  // Without grid rows, the port receives nothing but the field text and its control pair.
  f.form.fields_only = true;
  f.printer = bvtest::loaded(bvtest::DriverBuilder().kind(3).pair(7, "<", ">"));
  f.dir.write("NAME.DAT", "one\r\ntwo\r\nthree\r\n");
  f.data_run();
  // Sends on what the output still holds, as the comparison reads what reached the port.
  f.out.flush();
  EXPECT_BYTES_EQ("<one\r>\r\n<two\r>\r\n<three\r>\r\n", f.printed());
  // The status line of the last form, and the counter moved on after it.
  EXPECT_EQ(f.screen_row(25).substr(34, 34), "Printing line   1/  1  (Form    3)");
  EXPECT_EQ(f.form_counter, 4);
}

TEST(DataFile, SystemValuesAreAlwaysPutIn) {
  ValuesFixture f({text_field(), date_field(), counter_field("7")});
  f.options.switches.data_file_mode = true;
  f.options.switches.no_substitution = true;  // has no effect on a data file
  f.dir.write("NAME.DAT", "a,b,c\r\n");
  f.data_run();
  // Items "b" and "c" are used up by their fields and then overwritten; the counter is printed as
  // it stands, not advanced.
  EXPECT_EQ(f.values(), (std::vector<Bytes>{"a", "12/22/26", "7"}));
}

TEST(DataFile, AMissingFileStopsTheRun) {
  ValuesFixture f({text_field()});
  f.options.switches.data_file_mode = true;
  f.data_run();
  EXPECT_TRUE(f.status.abort);
  // No form was printed, so no form number is used up.
  EXPECT_EQ(f.form_counter, 1);
  EXPECT_EQ(f.tm.machine->announcements().back(), "[402] " + fit("File (NAME.DAT) Not Found", 46) +
                                                       "   [any key to continue]");
}

TEST(DataFile, TheNameComesFromTheFormFilesOwnExtension) {
  ValuesFixture f({text_field()});
  f.options.switches.data_file_mode = true;
  f.options.form_name = "V1.2\\NAME";  // a folder with a dot; no switch to the data directory
  // Only the extension after the last dot may be exchanged. Cutting at the first dot would lose
  // the rest of the folder name and NAME itself.
  f.form_file = "V1.2\\NAME.FRM";
  f.dir.write("V1.2/NAME.DAT", "a\r\nb\r\n");
  f.data_run();
  EXPECT_FALSE(f.status.abort);
  EXPECT_EQ(f.form_counter, 3);
}

TEST(DataFile, WithoutFieldsTheFormIsPrintedOnce) {
  // A form without fields takes no item from the file, so the end of the data could never end the
  // run. One form is printed, whatever the two records hold.
  ValuesFixture f({});
  f.options.switches.data_file_mode = true;
  f.dir.write("NAME.DAT", "a\r\nb\r\n");
  f.data_run();
  EXPECT_EQ(f.form_counter, 2);
}

TEST(DataFile, StopsWhenPrintingIsCancelled) {
  ValuesFixture f({text_field()});
  f.options.switches.data_file_mode = true;
  f.stop_printing();
  f.dir.write("NAME.DAT", "a\r\nb\r\n");
  f.data_run();
  // The cancelled form does not move the counter, and the second record is not printed.
  EXPECT_EQ(f.form_counter, 1);
}

TEST(CounterText, CountsLikeAnOdometer) {
  // Counting goes from the right: 9 turns to 0 and Z to A with a carry, and other characters are
  // passed over, so "A-99" carries across the dash to "B-00". A carry out of the first place is
  // lost, which keeps the length: "99" gives "00". Letters come back in upper case even when no
  // carry reaches them, as in "ab7".
  const std::pair<Bytes, Bytes> cases[] = {
      {"A-99", "B-00"}, {"0041", "0042"}, {"Z9", "A0"}, {"ab7", "AB8"}, {"99", "00"}, {"", ""},
      {"ZZ", "AA"},     {"A8", "A9"},     {"Y", "Z"},   {"9-", "0-"},   {"--", "--"}, {"#12 ", "#13 "},
  };
  for (const auto& [text, next] : cases) EXPECT_EQ(advance_counter_text(text), next) << text;
}

// NAME.FRF as written, with text 3 of the given records replaced.
std::string with_text3(std::string frf, const std::map<int, std::string>& text3) {
  // Records are 127 bytes and text 3 fills the last 70 from offset 57, so for record 2 the
  // replacement starts at byte 127 + 57 = 184.
  for (const auto& [record, text] : text3)
    frf.replace(static_cast<std::size_t>(record - 1) * 127 + 57, 70, fit(text, 70));
  return frf;
}

TEST(CounterUpdate, WritesTheNextValueIntoTheDefinitionFile) {
  FieldDef other = text_field();
  other.text1 = "first";
  other.text3 = "untouched text 3";
  ValuesFixture f({other, counter_field("A-99"), date_field(), counter_field("ab7")});
  // Taken before the update, as the base of the expected file.
  const std::string frf = f.dir.read("NAME.FRF");
  f.dir.write("NAME.FRD", "x,y,z,w\r\n");
  f.fill_defaults();
  EXPECT_EQ(f.form.value(2), "A-99");  // printed as it stands
  f.update_counters();
  // Text 3 of records 2 and 4 is the only thing that changes; the other texts and the date field's
  // record stay as they were.
  EXPECT_BYTES_EQ(with_text3(frf, {{2, "B-00"}, {4, "AB8"}}), f.dir.read("NAME.FRF"));
  // The table in memory has to follow the file, or the two would disagree about the next value.
  EXPECT_EQ(f.form.field(2).text3, "B-00");
  EXPECT_EQ(f.form.field(4).text3, "AB8");
  EXPECT_EQ(f.machine().drives().current_path(), f.options.startup.directory);
}

TEST(CounterUpdate, OnlyAfterASingleFormThatPrinted) {
  struct Case {
    const char* what;
    bool fields_mode, data_file_mode, print_allowed;
  };
  // Each case breaks exactly one of the three conditions for an update, so each condition is
  // tested by itself.
  const Case cases[] = {
      {"no fields mode", false, false, true},
      {"a data-file run", true, true, true},
      {"printing cancelled", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ValuesFixture f({counter_field("5")});
    const std::string frf = f.dir.read("NAME.FRF");
    f.form.value(1) = "5";
    f.options.switches.fields_mode = c.fields_mode;
    f.options.switches.data_file_mode = c.data_file_mode;
    f.form_printed = c.print_allowed ? Printed::Complete : Printed::CutShort;
    f.update_counters();
    EXPECT_BYTES_EQ(frf, f.dir.read("NAME.FRF"));
  }
}

TEST(CounterUpdate, AVanishedDefinitionFileIsReportedAndNotCreated) {
  ValuesFixture f({counter_field("5")});
  f.form.value(1) = "5";
  // The constructor wrote the file, so it has to be removed here, between loading and updating.
  std::filesystem::remove(f.dir / "NAME.FRF");
  EXPECT_THROW(f.update_counters(), host::ProgramEnd);
  // The update must open an existing file; creating one would leave a definition file without its
  // definitions.
  EXPECT_FALSE(f.dir.exists("NAME.FRF"));
  EXPECT_EQ(f.tm.machine->announcements().back(), fit("  Unexpected error (53) encountered.", 58));
}

TEST(CounterUpdate, AReadOnlyDefinitionFileIsReportedAndLeftAlone) {
  ValuesFixture f({counter_field("5")});
  const std::string frf = f.dir.read("NAME.FRF");
  f.form.value(1) = "5";
  // Its owner's own file, kept from writing by its mode alone.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown((f.dir / "NAME.FRF").c_str(), 65534, 65534), 0);
  }
  ::chmod((f.dir / "NAME.FRF").c_str(), 0444);
  bvtest::as_unprivileged_user([&] {
    EXPECT_THROW(f.update_counters(), host::ProgramEnd);
    EXPECT_EQ(f.tm.machine->announcements().back(), fit("  Unexpected error (75) encountered.", 58));
  });
  EXPECT_BYTES_EQ(frf, f.dir.read("NAME.FRF"));
}

TEST(CounterUpdate, AShortRecordGetsTheDefinitionItWasPrintedWith) {
  ValuesFixture f({text_field(), counter_field("9")});
  std::string frf = f.dir.read("NAME.FRF");
  // Leaves 167 bytes, so text 3 of record 2, due at byte 184, is not there to be overwritten.
  f.dir.write("NAME.FRF", frf.substr(0, 127 + 40));  // record 2 cut inside text 2
  f.form.value(2) = "9";
  f.update_counters();
  // The expected file is the full one: the lost part of record 2 is filled in from the form's
  // field table, with "9" advanced to "0".
  EXPECT_BYTES_EQ(with_text3(frf, {{2, "0"}}), f.dir.read("NAME.FRF"));
}

}  // namespace
}  // namespace bv::print
