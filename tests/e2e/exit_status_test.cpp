// The exit statuses of bvprint, one row per way a run can end, with the line
// on standard error that says why: 0 printed, 1 fatal, 2 nothing printed,
// 3 cut short.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace {

using bvtest::TempDir;

// A plain character printer printing DEMO.FRM (and a record of DEMO.DAT)
// into the disk file OUT.PRN.
struct Folder {
  // The baseline run succeeds: a case that changes nothing here prints and ends with status 0, so
  // in the other cases the failure comes from the one thing they change.
  Folder() {
    dir.write("FORM.VID", bvtest::colour_vid());
    dir.write("FORM.CFG", bvtest::cfg_line(".", "FX.DRV", "OUT.PRN"));
    dir.write("FX.DRV", bvtest::DriverBuilder().description("Plain").kind(3).bytes());
    dir.write("DEMO.FRM", bvtest::form_file({"HELLO"}));
    bvtest::FieldDef field;
    // Column 10 lies to the right of the five letters of HELLO in row 1, so the field and the form
    // text share a row without overlapping.
    field.row = 1, field.column = 10;
    dir.write("DEMO.FRF", bvtest::field_record(field));
    dir.write("DEMO.FRD", "x\r\n");
    // Two records, so that the data-file run prints more than one form.
    dir.write("DEMO.DAT", "a\r\nb\r\n");
  }
  TempDir dir;
};

// Each case starts from a working folder, breaks one thing in it, runs bvprint there and checks
// three results together: the status, the text on standard error and whether OUT.PRN exists.
TEST(ExitStatus, EveryWayARunEnds) {
  struct Case {
    const char* what;
    // Runs after the Folder constructor has written its files, so it can remove or overwrite them.
    std::function<void(TempDir&)> setup;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    int status;
    // Empty does not mean unchecked: standard error must then be empty too. Otherwise a part of
    // the output is enough.
    std::string says;  // on standard error
    // Tells whether OUT.PRN is there afterwards. In the LPT1 row it is false because the output
    // goes to the mapped port, not to that file.
    bool printed;
  };
  // The last row maps LPT1 to /dev/full, a Linux device on which writes fail with "no space left",
  // so the run gets as far as sending bytes and is then cut short with 3 instead of ending with 2.
  const std::vector<Case> cases = {
      {"a form printed", [](TempDir&) {}, {"DEMO", "/P"}, {}, 0, "", true},
      {"a data-file run", [](TempDir&) {}, {"DEMO", "/DAT", "/P"}, {}, 0, "", true},
      {"FORM.VID missing", [](TempDir& d) { std::filesystem::remove(d / "FORM.VID"); }, {"DEMO"}, {}, 1,
       "[302] File FORM.VID Not Found", false},
      {"the driver missing", [](TempDir& d) { std::filesystem::remove(d / "FX.DRV"); }, {"DEMO"}, {}, 1,
       "[305] File FX.DRV Not Found", false},
      {"the form file missing", [](TempDir&) {}, {"NOPE"}, {}, 1, "[402] File (NOPE.FRM) Not Found", false},
      {"an undefined national table type",
       [](TempDir& d) { d.write("FX.DRV", bvtest::DriverBuilder().kind(3).national_type(12).bytes()); }, {"DEMO"},
       {}, 1, "Illegal translation table type.", false},
      {"a plain-text form missing", [](TempDir&) {}, {"NOTES.TXT"}, {}, 2, "[402] File (NOTES.TXT) Not Found",
       false},
      {"the data file missing", [](TempDir& d) { std::filesystem::remove(d / "DEMO.DAT"); }, {"DEMO", "/DAT"}, {},
       2, "[402] File (DEMO.DAT) Not Found", false},
      {"the data path unusable", [](TempDir& d) { d.write("FORM.CFG", bvtest::cfg_line("NONE", "FX.DRV", "OUT.PRN")); },
       {"DEMO"}, {}, 2, "[401] Invalid Data Path", false},
      {"an empty driver", [](TempDir& d) { d.write("FX.DRV", ""); }, {"DEMO"}, {}, 2,
       "Nothing printed: FX.DRV is of no known printer kind (0)", false},
      {"no copies", [](TempDir& d) { d.write("FORM.CFG", bvtest::cfg_line(".", "FX.DRV", "OUT.PRN", 79, 0)); },
       {"DEMO"}, {}, 2, "Nothing printed: 0 copies are asked for", false},
      {"a data file of no bytes", [](TempDir& d) { d.write("DEMO.DAT", ""); }, {"DEMO", "/DAT", "/P"}, {}, 2,
       "Nothing printed: DEMO.DAT holds no record", false},
      {"a data file of a line end", [](TempDir& d) { d.write("DEMO.DAT", "\r\n"); }, {"DEMO", "/DAT", "/P"}, {}, 2,
       "Nothing printed: DEMO.DAT holds no record", false},
      {"a data file ending at its first byte", [](TempDir& d) { d.write("DEMO.DAT", "\x1a" "a\r\n"); },
       {"DEMO", "/DAT", "/P"}, {}, 2, "Nothing printed: DEMO.DAT holds no record", false},
      {"a printer error cancelled",
       [](TempDir& d) { d.write("FORM.CFG", bvtest::cfg_line(".", "FX.DRV", "LPT1")); }, {"DEMO", "/P"},
       {{"BV_LPT1", "/dev/full"}}, 3, "Printing cut short at form 1", false},
  };
  for (const Case& c : cases) {
    // A new folder for each case: an OUT.PRN or a removed file left by the case before would
    // falsify the result.
    Folder f;
    c.setup(f.dir);
    const auto r = bvtest::run_bvprint(f.dir.path(), c.args, c.env);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
    if (!c.says.empty()) {
      EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
    } else {
      EXPECT_EQ(r.err, "") << c.what;
    }
    EXPECT_EQ(f.dir.exists("OUT.PRN"), c.printed) << c.what;
  }
}

// A counter moves on only after a form that printed.
TEST(ExitStatus, ARunThatPrintsNothingLeavesTheCounters) {
  // Both runs use the same folder and arguments; just the driver changes between them, so the
  // counter's different fate comes from whether the form printed.
  Folder f;
  bvtest::FieldDef counter;
  // Kind 8 with sub-kind 2 is a counter, and text3 holds its current value as text, leading zeros
  // included.
  counter.row = 1, counter.column = 10, counter.kind = 8, counter.sub_kind = 2, counter.text3 = "0041";
  const std::string frf = bvtest::field_record(counter);
  f.dir.write("DEMO.FRF", frf);
  // An empty driver ends the run with status 2, as in the table above, after the form's
  // definitions are in place.
  f.dir.write("FX.DRV", "");
  auto r = bvtest::run_bvprint(f.dir.path(), {"DEMO", "/FI", "/P"});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_BYTES_EQ(frf, f.dir.read("DEMO.FRF"));

  f.dir.write("FX.DRV", bvtest::DriverBuilder().kind(3).bytes());
  r = bvtest::run_bvprint(f.dir.path(), {"DEMO", "/FI", "/P"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Text 3 starts at byte 57 of a field record, and this is the first record, so the four bytes
  // there are the counter: 0041 has become 0042 with its width kept.
  EXPECT_EQ(f.dir.read("DEMO.FRF").substr(57, 4), "0042") << "and after a form that printed, it does";
}

}  // namespace
