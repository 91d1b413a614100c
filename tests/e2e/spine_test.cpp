// The print program's run flow, run as a user runs it: the built bvprint in a
// temporary folder with real files.
#include <gtest/gtest.h>

#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace {

using bvtest::RunOptions;
using bvtest::TempDir;

struct Folder {
  Folder() {
    dir.write("FORM.VID", bvtest::colour_vid());
    dir.write("FX.DRV", bvtest::DriverBuilder().description("Plain").kind(3).bytes());
    dir.write("DEMO.FRM", bvtest::form_file({"HELLO"}));
  }
  bvtest::RunResult run(const std::vector<std::string>& args, std::map<std::string, std::string> env = {},
                        const std::string& keys = "") {
    return bvtest::run_bvprint(dir.path(), args, env, keys);
  }
  TempDir dir;
};

TEST(PrintSpine, MissingFormVidEndsWithMessage302) {
  TempDir dir;
  auto r = bvtest::run_bvprint(dir.path(), {"DEMO"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("[302] File FORM.VID Not Found - cannot continue\n"), std::string::npos) << r.err;
}

TEST(PrintSpine, UnmappedPrinterShowsMessage99AndEscGoesOn) {
  Folder f;
  f.dir.write("FORM.CFG", bvtest::cfg_line(".", "FX.DRV", "OUT.PRN"));
  auto r = f.run({"DEMO"});
  EXPECT_EQ(r.err.find("[ 99]"), std::string::npos) << "a disk file is never checked";

  f.dir.write("FORM.CFG", bvtest::cfg_line(".", "FX.DRV", "LPT1"));
  r = f.run({"DEMO"});
  EXPECT_NE(r.err.find("[ 99] Printer NOT Ready - [\u25c4\u2500\u2518] - Retry, [Esc] - Cancel"), std::string::npos)
      << r.err;

  r = f.run({"DEMO", "/P"});
  EXPECT_EQ(r.err.find("Printer NOT Ready - ["), std::string::npos) << "/P skips the check: " << r.err;
}

TEST(PrintSpine, PrinterCheckRetriesUntilEsc) {
  Folder f;
  f.dir.write("FORM.CFG", bvtest::cfg_line(".", "FX.DRV", "LPT2"));
  auto r = f.run({"DEMO"}, {}, "  \x1b");  // two retries, then Esc
  std::size_t count = 0;
  for (std::size_t at = r.err.find("[ 99] Printer NOT Ready"); at != std::string::npos;
       at = r.err.find("[ 99] Printer NOT Ready", at + 1))
    ++count;
  EXPECT_EQ(count, 3u) << r.err;
}

TEST(PrintSpine, SwitchesRewriteFormCfg) {
  Folder f;
  const std::string two_lines = "\"D\",\"FX.DRV\",\"OUT.PRN\",80,2\r\n375,5,1,2,3\r\n";
  f.dir.write("FORM.CFG", two_lines);
  f.dir.write("D/DEMO.FRM", bvtest::form_file({"HELLO"}));
  auto r = f.run({"demo"});
  EXPECT_EQ(f.dir.read("FORM.CFG"), two_lines) << "no switch, no rewrite";
  r = f.run({"demo", "/FO"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Packed again: bits above bit 7 of the option byte are dropped.
  EXPECT_EQ(f.dir.read("FORM.CFG"), "\"D\",\"FX.DRV\",\"OUT.PRN\",80,2,119,5,1,2,3\r\n");
}

TEST(PrintSpine, HostOptions) {
  TempDir dir;
  RunOptions o;
  o.cwd = dir.path();
  for (const char* program : {BVPRINT_PATH, BVPREVIEW_PATH, BVCONFIG_PATH, BVFORM_PATH}) {
    auto help = bvtest::run_program(program, {"--help"}, o);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage"), std::string::npos);
    auto version = bvtest::run_program(program, {"--version"}, o);
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.out.find(BV_VERSION_TEXT), std::string::npos) << version.out;
  }
}

}  // namespace

namespace {

// A start-up folder far longer than the 64 bytes DOS kept: the program goes to
// the data directory and back, and rewrites FORM.CFG where it started.
TEST(PrintSpine, LongStartupPathIsReturnedTo) {
  TempDir top;
  std::filesystem::path deep = top.path();
  for (int i = 0; i < 12; ++i) deep /= "a-rather-long-folder-name-" + std::to_string(i);
  std::filesystem::create_directories(deep / "DATA");
  ASSERT_GT(deep.string().size(), 300u);
  bvtest::write_file(deep / "FORM.VID", bvtest::colour_vid());
  bvtest::write_file(deep / "FORM.CFG", "\"DATA\",\"FX.DRV\",\"OUT.PRN\",79,1,375,0,0,0,0\r\n");
  bvtest::write_file(deep / "FX.DRV", bvtest::DriverBuilder().kind(3).bytes());
  bvtest::write_file(deep / "DATA" / "DEMO.FRM", bvtest::form_file({"HELLO"}));
  auto r = bvtest::run_bvprint(deep, {"DEMO", "/FO", "/P"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(bvtest::read_file(deep / "FORM.CFG"), "\"DATA\",\"FX.DRV\",\"OUT.PRN\",79,1,119,0,0,0,0\r\n");
  EXPECT_FALSE(std::filesystem::exists(deep / "DATA" / "FORM.CFG"));
  EXPECT_NE(bvtest::read_file(deep / "OUT.PRN").find("HELLO"), std::string::npos);
}

}  // namespace
