// bvform run as a user runs it: show a form set and build it back, make a new
// form from a hand-written source and print it, and a bad source writes nothing.
#include <gtest/gtest.h>

#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using bvtest::TempDir;

bvtest::RunResult bvform(const fs::path& cwd, const std::vector<std::string>& args) {
  bvtest::RunOptions o;
  o.cwd = cwd;
  return bvtest::run_program(BVFORM_PATH, args, o);
}

TEST(Bvform, ShowThenBuildGivesBackTheDemo) {
  TempDir dir;
  fs::copy(BV_SOURCE_DIR "/examples/demo", dir / "lower");
  for (const auto& entry : fs::directory_iterator(dir / "lower")) {  // files copied to Linux in lower case
    std::string name = entry.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    fs::rename(entry.path(), dir / "lower" / name);
  }
  for (const std::string name :
       {"lower/demo", "lower/DEMO.FRM", "lower/demo.frm", "lower/FX.DRV", "lower/plain.drv", "lower/form.cfg",
        "lower/FORM.VID"}) {
    auto shown = bvform(dir.path(), {"show", name});
    ASSERT_EQ(shown.status, 0) << name << ": " << shown.err;
    dir.write("source.txt", shown.out);
    auto built = bvform(dir.path(), {"build", "source.txt", "out"});
    ASSERT_EQ(built.status, 0) << name << ": " << built.err;
  }
  for (const auto& entry : fs::directory_iterator(dir / "out"))
    EXPECT_BYTES_EQ(bvtest::read_file(fs::path(BV_SOURCE_DIR "/examples/demo") / entry.path().filename()),
                    bvtest::read_file(entry.path()))
        << entry.path();
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator{}), 9);
}

// A form written by hand, built and printed on a plain character printer.
TEST(Bvform, AHandWrittenFormPrints) {
  TempDir dir;
  dir.write("note.txt",
            "form set NOTE\n"
            "[grid]\n"
            "|+----------+\n"
            "|| {1}Hello{4}  |\n"
            "|+----------+\n"
            "[fields]\n"
            "field 1 = row 2, column 10, flags 1, kind 1, sub-kind 0, lines 1, width 2\n"
            "[default values]\n"
            "value 1 = \"42\"\n");
  dir.write("plain.txt", "driver PLAIN.DRV\nkind = 3\npair 10 = start \"{FF}\", end \"\"\nwidths 1 = 30 x 175\n");
  dir.write("cfg.txt",
            "settings FORM.CFG\ndata path = \".\"\nprinter driver = \"PLAIN.DRV\"\noutput device = \"OUT.PRN\"\n"
            "carriage width = 79\ncopies = 1\noption byte = 1\nfeature byte = 0\nreserved 8 = 0\nreserved 9 = 0\n"
            "reserved 10 = 0\n");
  for (const char* source : {"note.txt", "plain.txt", "cfg.txt"}) {
    auto r = bvform(dir.path(), {"build", source});
    ASSERT_EQ(r.status, 0) << source << ": " << r.err;
  }
  dir.write("FORM.VID", bvtest::colour_vid());
  auto printed = bvtest::run_bvprint(dir.path(), {"NOTE", "/FI", "/P"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  const std::string out = dir.read("OUT.PRN");
  EXPECT_NE(out.find("Hello"), std::string::npos) << bvtest::hex(out);
  EXPECT_NE(out.find("42"), std::string::npos) << bvtest::hex(out);
  EXPECT_EQ(dir.read("NOTE.FRM").size(), 3u * 170);
}

TEST(Bvform, ABadSourceWritesNothing) {
  TempDir dir;
  dir.write("out/PAY.FRM", "old grid");
  dir.write("pay.txt", "form set PAY\n[grid]\n|fine\n[fields]\nfield 1 = row 1, column 1\n");
  auto r = bvform(dir.path(), {"build", "pay.txt", "out"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "pay.txt:5: \"flags\" is missing\n");
  EXPECT_EQ(dir.read("out/PAY.FRM"), "old grid");
  EXPECT_FALSE(dir.exists("out/PAY.FRF"));

  // A file that cannot be written (a folder stands in its place): the files
  // written before it are put back as they were.
  fs::create_directories(dir / "out" / "PAY.FRF");
  dir.write("pay.txt", "form set PAY\n[grid]\n|new\n[windows]\n[fields]\n");
  r = bvform(dir.path(), {"build", "pay.txt", "out"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << r.err;
  EXPECT_EQ(dir.read("out/PAY.FRM"), "old grid");
  EXPECT_FALSE(dir.exists("out/PAY.FRX"));
}

TEST(Bvform, UsageAndMissingFiles) {
  TempDir dir;
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{}, 64, "bvform: say show or build\nUsage: bvform show NAME"},
      {{"print", "X"}, 64, "bvform: unknown command print"},
      {{"show"}, 64, "bvform: show takes one NAME"},
      {{"build", "a", "b", "c"}, 64, "bvform: build takes a SOURCE"},
      {{"show", "X", "--fast"}, 64, "bvform: unknown option --fast"},
      {{"show", "NONE"}, 1, "bvform: no form set NONE: none of NONE.FRM, NONE.FRX"},
      {{"show", "NONE.DRV"}, 1, "bvform: NONE.DRV: no such file"},
      {{"show", "NOTES.TXT"}, 1, "bvform: NOTES.TXT is a plain-text form"},
      {{"build", "none.txt"}, 1, "bvform: none.txt: "},
  };
  for (const Case& c : cases) {
    auto r = bvform(dir.path(), c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
