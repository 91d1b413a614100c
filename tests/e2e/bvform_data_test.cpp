// bvform on data files as a user runs it: `show NAME.DAT` writes the records
// as CSV in UTF-8, `build NAME.csv` makes the data file back, byte for byte,
// and a CSV file of today's tools becomes the data file the print program
// reads, or an error that says where and why, with nothing written.
#include <gtest/gtest.h>

#include "tests/e2e/demo_folder.h"

namespace {

namespace fs = std::filesystem;
using bvtest::TempDir;

const fs::path kFixtures = BV_SOURCE_DIR "/tests/e2e/csv";

bvtest::RunResult bvform(const fs::path& cwd, const std::vector<std::string>& args) {
  bvtest::RunOptions o;
  o.cwd = cwd;
  return bvtest::run_program(BVFORM_PATH, args, o);
}

TEST(BvformData, ShowWritesCsvThatBuildsBackTheSameBytes) {
  struct Case {
    const char* name;
    std::string file;
    std::string csv;  // empty: shown as a "data file" source
  };
  const Case cases[] = {
      {"DEMO", bvtest::read_file(BV_SOURCE_DIR "/examples/demo/DEMO.DAT"),
       "\"\",\"\",\"Marlow & Daughters, Quay Street\",\"Brass ship's bell, polished\",\"1\",\"120.00\",\"120.00\"\n"
       "\"\",\"\",\"Harbour Café\",\"Espresso cups (set of 6), \"\"Portmere\"\" blue\",\"4\",\"74.00\",\"74.00\"\n"
       "\"\",\"\",\"P. Okafor\",\"Tide tables 2027, bound, with a long description that wraps\",\"2\",\"12.50\","
       "\"12.50\"\n"},
      {"NUMBERS", "\"a\",42,-3,0\r\n\"\"\r\n", "\"a\",42,-3,0\n\"\"\n"},
      {"BREAKS", "\"two\r\nlines\",\"a\tb\"\r\n", "\"two\r\nlines\",\"a\tb\"\n"},
      {"BOXES", "\"\xc9\xcd\xbb \xb0\xb1\xb2 \xe1\xff\"\r\n", "\"╔═╗ ░▒▓ ß\u00a0\"\n"},
      {"EMPTY", "", ""},
      {"UNQUOTED", "Anna,Bern\r\n", ""},
      {"ZEROS", "\"x\",007\r\n", ""},
      {"ESCAPE", "\"a\x1b[2Jb\"\r\n", ""},
      {"UNENDED", "\"a\"", ""},
      {"LF", "\"a\"\n", ""},
      {"CTRLZ", "\"a\"\r\n\x1a", ""},
      {"LONECR", "\"a\rb\"\r\n", ""},
      {"NUL", std::string("\"a\0\"\r\n", 6), ""},
      {"BLANKS", "\"a\", \"b\"\r\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string name = std::string(c.name) + ".DAT";
    dir.write(name, c.file);
    const bvtest::RunResult shown = bvform(dir.path(), {"show", name});
    ASSERT_EQ(shown.status, 0) << shown.err;
    if (c.file.empty() || !c.csv.empty())
      EXPECT_EQ(shown.out, c.csv);
    else
      EXPECT_EQ(shown.out.rfind("data file " + name + "\n", 0), 0u) << shown.out;
    // Either builds from a file named *.csv: a "data file" source says what it is.
    dir.write("shown.csv", shown.out);
    const std::string source = std::string(c.name) + ".csv";
    fs::rename(dir / "shown.csv", dir / source);
    const bvtest::RunResult built = bvform(dir.path(), {"build", source, "out"});
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(built.out, "out/" + name + "\n");
    EXPECT_BYTES_EQ(dir.read("out/" + name), c.file);
  }
}

// The fixture pair for the print program's CSV runs: demo.csv (a byte order
// mark, CR LF, a header row, accents, quoted commas, a line break and doubled
// quotes in values, the date and counter columns filled and ignored) and
// DEMO.DAT, which bvform makes of it.
TEST(BvformData, BuildMakesTheDataFileOfACsvFileFromASpreadsheet) {
  TempDir dir;
  fs::copy(kFixtures / "demo.csv", dir / "demo.csv");
  const bvtest::RunResult built = bvform(dir.path(), {"build", "--header", "demo.csv", "forms"});
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(built.out, "forms/DEMO.DAT\n");
  EXPECT_EQ(built.err, "");
  EXPECT_BYTES_EQ(dir.read("forms/DEMO.DAT"), bvtest::read_file(kFixtures / "DEMO.DAT"));

  // The data file prints as any other: the demo's form, once per row.
  bvtest::DemoFolder demo;
  fs::copy_file(dir / "forms/DEMO.DAT", demo.dir / "DEMO.DAT", fs::copy_options::overwrite_existing);
  const bvtest::RunResult printed = demo.print({"DEMO", "/DAT", "/P"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  const std::string out = demo.dir.read("DEMO.PRN");
  // The plain driver prints accented letters as their base letters.
  for (const char* value : {"Marlow & Daughters, Quay Street", "Harbour Cafe", "\"Portmere\"", "Backerei Muller"})
    EXPECT_NE(out.find(value), std::string::npos) << value;
}

TEST(BvformData, ACsvFileThatHoldsWhatNoDataFileCanSaysWhereAndWritesNothing) {
  struct Case {
    const char* source;
    std::string csv;
    std::vector<std::string> options;
    std::string err;
  };
  const Case cases[] = {
      {"demo-euro.csv", bvtest::read_file(kFixtures / "demo-euro.csv"), {"--header"},
       "demo-euro.csv:3: column 6: U+20AC (€) is not in code page 437\n"},
      {"pay.csv", "Anna,\"5 \xe2\x82\xac\"\r\nBea,\"x\r\n", {}, "pay.csv:1: column 2: U+20AC (€) is not in code page 437\n"},
      {"open.csv", "Anna,1\r\nBea,\"x\r\n", {},
       "open.csv:2: column 2: the double quote that opens this value is never closed\n"},
      {"wide.csv", std::string("\xff\xfe" "a\0\r\0\n\0", 8), {}, "wide.csv:1: the file is in UTF-16: save it as UTF-8\n"},
      {"my data.csv", "a\n", {},
       "my data.csv:1: the data file is named after the CSV file, and \"MY DATA.DAT\" is no plain file name (no "
       "blank in it): rename the CSV file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    TempDir dir;
    dir.write(c.source, c.csv);
    std::vector<std::string> args = {"build"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.insert(args.end(), {c.source, "out"});
    const bvtest::RunResult r = bvform(dir.path(), args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(dir.exists("out"));
  }
}

TEST(BvformData, HeaderRowsAndRowsOfOtherLengths) {
  TempDir dir;
  // The header's characters are never printed: a € there is no error.
  dir.write("prices.csv", "Article,Price €\nBell,120\nCups\n");
  bvtest::RunResult r = bvform(dir.path(), {"build", "--header", "prices.csv"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read("PRICES.DAT"), "\"Bell\",120\r\n\"Cups\"\r\n");
  EXPECT_EQ(r.err,
            "prices.csv: warning: 1 row has another number of columns than the first row's 2 (the first: line 3, 1 "
            "column); the records of a data file follow one another, one item per field\n");
  // Without --header the first row is a record like the others.
  r = bvform(dir.path(), {"build", "prices.csv"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "prices.csv:1: column 2: U+20AC (€) is not in code page 437\n");

  dir.write("demo.txt", "form set X\n[grid]\n|x\n");
  r = bvform(dir.path(), {"build", "--header", "demo.txt"});
  EXPECT_EQ(r.status, 64);
  EXPECT_EQ(r.err.rfind("bvform: --header is for a CSV file of records (NAME.csv)\n", 0), 0u) << r.err;
}

}  // namespace
