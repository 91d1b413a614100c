// Loading the printer driver and the form file set, as the built bvprint does
// it in a folder with real files.
#include <gtest/gtest.h>

#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace {

using bvtest::TempDir;

// Holds all that bvprint needs to load the form DEMO. Each test then spoils one thing, by writing
// over a file or asking for one that is not there, so that the error it looks for has a single
// cause.
struct Folder {
  Folder() {
    dir.write("FORM.VID", bvtest::colour_vid());
    // DATA is the data path, so the form goes into DATA/ while the driver lies beside FORM.CFG.
    dir.write("FORM.CFG", bvtest::cfg_line("DATA", "FX.DRV", "OUT.PRN"));
    dir.write("FX.DRV", bvtest::DriverBuilder().description("Plain").kind(3).bytes());
    dir.write("DATA/DEMO.FRM", bvtest::form_file({"HELLO"}));
  }
  bvtest::RunResult run(const std::vector<std::string>& args) {
    return bvtest::run_bvprint(dir.path(), args);
  }
  TempDir dir;
};

TEST(Loaders, MissingDriverEndsWithLine305) {
  Folder f;
  f.dir.write("FORM.CFG", bvtest::cfg_line("DATA", "NOPE.DRV", "OUT.PRN"));
  auto r = f.run({"DEMO"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("[305] File NOPE.DRV Not Found - cannot continue\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("[402]"), std::string::npos) << "the form is not loaded: " << r.err;
  EXPECT_FALSE(f.dir.exists("OUT.PRN"));
}

TEST(Loaders, MissingFormFileEndsWithMessage402) {
  Folder f;
  // The argument has no extension but the message has: the name is completed to NOPE.FRM.
  auto r = f.run({"NOPE"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("[402] File (NOPE.FRM) Not Found"), std::string::npos) << r.err;
  EXPECT_FALSE(f.dir.exists("OUT.PRN"));
}

TEST(Loaders, MissingFieldDefinitionsInFieldsMode) {
  Folder f;
  // The data file is there, so of the files /DAT calls for, the field definitions are the one
  // missing.
  f.dir.write("DATA/DEMO.DAT", "\"x\"\r\n");
  auto r = f.run({"DEMO", "/DAT"});
  EXPECT_NE(r.err.find("[402] File (DEMO.FRF) Not Found"), std::string::npos) << r.err;
  EXPECT_FALSE(f.dir.exists("OUT.PRN")) << "nothing is printed";
}

TEST(Loaders, InvalidDataPath) {
  Folder f;
  // The driver named is still the fixture's, so a missing driver cannot be the cause.
  f.dir.write("FORM.CFG", bvtest::cfg_line("NO_SUCH", "FX.DRV", "OUT.PRN"));
  auto r = f.run({"DEMO"});
  EXPECT_NE(r.err.find("[401] Invalid Data Path"), std::string::npos) << r.err;
  EXPECT_FALSE(f.dir.exists("OUT.PRN"));
}

TEST(Loaders, IllegalTranslationTableType) {
  Folder f;
  // The kind stays 3, as in the fixture; the type 12 is what ends the run.
  f.dir.write("FX.DRV", bvtest::DriverBuilder().kind(3).national_type(12).bytes());
  auto r = f.run({"DEMO"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Illegal translation table type."), std::string::npos) << r.err;
}

}  // namespace
