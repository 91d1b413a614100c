// bvform run as a user runs it: show a form set and build it back, make a new
// form from a hand-written source and print it, and a bad source writes nothing.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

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

// The lines of a document after the line `first`, up to the line `end` or
// the first line without `indent`, each without `indent`; empty when `first`
// is not there.
std::string document_block(const std::string& document, const std::string& first, const std::string& end,
                           const std::string& indent) {
  std::size_t at = document.find("\n" + first + "\n");
  if (at == std::string::npos) return "";
  std::string block;
  for (at += first.size() + 2; at < document.size();) {
    const std::size_t line_end = document.find('\n', at);
    const std::string line = document.substr(at, line_end - at);
    if (line == end || line.rfind(indent, 0) != 0) break;
    block += line.substr(indent.size()) + "\n";
    at = line_end + 1;
  }
  return block;
}

// A character printer's lines as the paper shows them: the pieces a CR
// returns between overprint one another, blanks leaving what is under them.
std::vector<std::string> as_printed(const std::string& printout) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = printout.find("\r\n", start)) != std::string::npos; start = end + 2) {
    std::string line, piece;
    std::istringstream pieces(printout.substr(start, end - start));
    while (std::getline(pieces, piece, '\r'))
      for (std::size_t c = 0; c < piece.size(); ++c) {
        if (line.size() <= c) line.resize(c + 1, ' ');
        if (piece[c] != ' ') line[c] = piece[c];
      }
    lines.push_back(line);
  }
  return lines;
}

const std::string kReadme = bvtest::read_file(BV_SOURCE_DIR "/README.md");

// The README's first form, built and printed on every demo driver: its box is
// drawn with box characters, so that it stays whole on each of them.
TEST(Bvform, TheReadmeNoteBuildsAndPrintsOnEveryDemoDriver) {
  TempDir dir;
  const std::string note = document_block(kReadme, "    form set NOTE", "", "    ");
  ASSERT_NE(note, "") << "no NOTE example in README.md";
  dir.write("note.txt", "form set NOTE\n" + note);  // the block's first line
  auto built = bvform(dir.path(), {"build", "note.txt"});
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(built.out, "NOTE.FRM\nNOTE.FRF\nNOTE.FRD\n");
  EXPECT_EQ(built.err, "");
  for (const char* file : {"FORM.VID", "PLAIN.DRV", "FX.DRV", "LASER.DRV"})
    fs::copy(fs::path(BV_SOURCE_DIR "/examples/demo") / file, dir / file);
  for (const std::string driver : {"PLAIN", "FX", "LASER"}) {
    dir.write("FORM.CFG", "\".\",\"" + driver + ".DRV\",\"" + driver + ".PRN\",79,1,1,0,0,0,0\r\n");
    auto printed = bvtest::run_bvprint(dir.path(), {"NOTE", "/FI", "/P"});
    ASSERT_EQ(printed.status, 0) << driver << ": " << printed.err;
    const std::string out = dir.read(driver + ".PRN");
    EXPECT_NE(out.find("Hello"), std::string::npos) << driver << ": " << bvtest::hex(out);
    EXPECT_NE(out.find("42"), std::string::npos) << driver << ": " << bvtest::hex(out);
  }
  // The plain driver draws boxes with "-" and "|" and leaves the corners
  // blank: every border stays in its column, the field inside the box.
  EXPECT_EQ(as_printed(dir.read("PLAIN.PRN")),
            (std::vector<std::string>{" ----------", "| Hello  42|", " ----------"}));
}

// The complete example of bvform(5) is what `bvform show` writes of the files
// it builds, and it prints.
TEST(Bvform, TheManPageExampleBuildsAndShowsBackTheSame) {
  TempDir dir;
  const std::string page = bvtest::read_file(BV_SOURCE_DIR "/man/bvform.5.scd");
  const std::size_t example = page.find("\n# EXAMPLE\n");
  ASSERT_NE(example, std::string::npos);
  const std::string source = document_block(page.substr(example), "```", "```", "");
  ASSERT_EQ(source.rfind("form set SLIP\n", 0), 0u) << source;
  dir.write("slip.txt", source);
  auto built = bvform(dir.path(), {"build", "slip.txt", "forms"});
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_EQ(built.out, "forms/SLIP.FRM\nforms/SLIP.FRX\nforms/SLIP.FRF\nforms/SLIP.FRD\nforms/SLIP.FRC\nforms/SLIP.DAT\n");
  EXPECT_EQ(built.err, "");

  auto shown = bvform(dir / "forms", {"show", "SLIP"});
  ASSERT_EQ(shown.status, 0) << shown.err;
  const std::size_t head = shown.out.find("form set SLIP\n");
  ASSERT_NE(head, std::string::npos) << shown.out;
  EXPECT_EQ(shown.out.substr(head), source);

  for (const char* file : {"FORM.VID", "PLAIN.DRV"}) fs::copy(fs::path(BV_SOURCE_DIR "/examples/demo") / file, dir / file);
  dir.write("FORM.CFG", "\"forms\",\"PLAIN.DRV\",\"SLIP.PRN\",79,1,1,0,0,0,0\r\n");
  auto printed = bvtest::run_bvprint(dir.path(), {"SLIP", "/DAT", "/P"}, {{"BV_CLOCK", "2026-12-24 10:30"}});
  ASSERT_EQ(printed.status, 0) << printed.err;
  const std::vector<std::string> lines = as_printed(dir.read("forms/SLIP.PRN"));
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[1], "| DELIVERY SLIP           No.   S-0100 |");
  EXPECT_EQ(lines[3], "| Date: 12/24/26                       |");
  EXPECT_EQ(lines[7], "| Handle with care.                    |");
  EXPECT_EQ(lines[8], "| Keep dry.                            |");
}

// build says what it wrote, and warns about what lies outside the grid while
// building it all the same.
TEST(Bvform, BuildListsItsFilesAndWarnsAboutFieldsAndWindowsOutsideTheGrid) {
  const std::string field = "flags 1, kind 1, sub-kind 0";
  struct Case {
    std::string label;
    std::string sections;
    std::string warnings;
  };
  const Case cases[] = {
      {"inside the grid of two rows",
       "[grid]\n|ab\n|cd\n[windows]\nwindow 0 = row 2, column 170, type 1\n[fields]\nfield 1 = row 1, column 1, " +
           field + ", lines 2, width 170\n",
       ""},
      {"below the rows and past column 170",
       "[grid]\n|ab\n|cd\n[windows]\nwindows 0 to 1 = empty\nwindow 2 = row 3, column 1, type 1, text \"x\"\n"
       "[fields]\nfield 1 = row 2, column 1, " +
           field + ", lines 2, width 3\nfield 2 = row 1, column 168, " + field + ", lines 1, width 4\n",
       "field 1 (rows 2 to 3, columns 1 to 3) does not fit in the grid's 2 rows of 170 columns\n"
       "field 2 (row 1, columns 168 to 171) does not fit in the grid's 2 rows of 170 columns\n"
       "window 2 (row 3, column 1) is anchored outside the grid's 2 rows of 170 columns\n"},
      {"row and column 0", "[windows]\nwindow 0 = row 0, column 5, type 1\n[fields]\nfield 1 = row 1, column 0, " +
                               field + ", lines 1, width 1\n",
       "field 1 (row 1, column 0) does not fit in the grid's 102 rows of 170 columns\n"
       "window 0 (row 0, column 5) is anchored outside the grid's 102 rows of 170 columns\n"},
      {"rows of 79 bytes", "[grid]\nrecord width = 79\n|ab\n[fields]\nfield 1 = row 1, column 75, " + field +
                               ", lines 1, width 6\n",
       "field 1 (row 1, columns 75 to 80) does not fit in the grid's 1 row of 79 columns\n"},
      {"fields alone print on any row",
       "[grid]\n|ab\n[fields]\nfield 1 = row 102, column 1, " + field +
           ", lines 1, width 1\n[form settings]\nitem 1 = 0\nfields only = 1\norientation = 0\ncopies = 1\n"
           "item 5 = 0\n",
       ""},
      {"no field, a field that is off, an empty window",
       "[grid]\n|ab\n[windows]\nwindow 0 = row 9, column 9, type 0\n[fields]\nfield 1 = row 9, column 1, flags 1, "
       "kind 0, sub-kind 0, lines 1, width 1\nfield 2 = row 9, column 1, " +
           field + ", lines 0, width 1\n",
       ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("pay.txt", "form set PAY\n" + c.sections);
    auto r = bvform(dir.path(), {"build", "pay.txt", "out"});
    EXPECT_EQ(r.status, 0) << c.label << ": " << r.err;
    std::string warnings;
    for (std::size_t at = 0; at < c.warnings.size();) {
      const std::size_t end = c.warnings.find('\n', at) + 1;
      warnings += "pay.txt: warning: " + c.warnings.substr(at, end - at);
      at = end;
    }
    EXPECT_EQ(r.err, warnings) << c.label;
    std::set<std::string> listed, made;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) listed.insert(line);
    for (const std::string& name : bvtest::names_in(dir / "out")) made.insert("out/" + name);
    EXPECT_EQ(listed, made) << c.label << ": " << r.out;
  }

  // An existing file keeps the case of its name, and is listed by it.
  TempDir dir;
  dir.write("pay.frm", "old");
  dir.write("pay.txt", "form set PAY\n[grid]\n|new\n[fields]\n");
  auto r = bvform(dir.path(), {"build", "pay.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "pay.frm\nPAY.FRF\n");
  EXPECT_EQ(bvtest::names_in(dir.path()), (std::vector<std::string>{"PAY.FRF", "pay.frm", "pay.txt"}));
}

// Runs of one byte longer than a brace, a byte list's count or a line of
// blank rows holds are shown as several, each of which build takes.
TEST(Bvform, LongRunsShowAsTextThatBuildsBackTheSameBytes) {
  TempDir dir;
  const std::string cfg = bvtest::cfg_line(".", "FX.DRV", "LPT1") + std::string(10000, '\0');
  const std::string driver = bvtest::DriverBuilder().description("Long").kind(3).bytes() + std::string(70000, '\0');
  const std::string data = "\"a\"" + std::string(20001, '\r') + "\r\n" + std::string(12000, '\x1a');
  std::string grid = bvtest::form_file({"top"});
  grid += std::string(170 * 100050, ' ') + bvtest::form_file({"bottom"});
  const std::pair<std::string, std::string> files[] = {
      {"FORM.CFG", cfg}, {"LONG.DRV", driver}, {"PAY.DAT", data}, {"PAY.FRM", grid}};
  for (const auto& [name, bytes] : files) dir.write("in/" + name, bytes);
  for (const std::string name : {"FORM.CFG", "LONG.DRV", "PAY"}) {
    SCOPED_TRACE(name);
    const bvtest::RunResult shown = bvform(dir / "in", {"show", name});
    ASSERT_EQ(shown.status, 0) << shown.err;
    dir.write(name + ".txt", shown.out);
    const bvtest::RunResult built = bvform(dir.path(), {"build", name + ".txt", "out"});
    ASSERT_EQ(built.status, 0) << built.err;
  }
  EXPECT_EQ(bvtest::names_in(dir / "out"), (std::vector<std::string>{"FORM.CFG", "LONG.DRV", "PAY.DAT", "PAY.FRM"}));
  for (const auto& [name, bytes] : files) EXPECT_TRUE(dir.read("out/" + name) == bytes) << name << " differs";
}

// Every error of a source names the file and the line, the first line too.
TEST(Bvform, SourceErrorsNameTheFileAndTheLine) {
  TempDir dir;
  const std::pair<std::string, std::string> cases[] = {
      {"form sett PAY\n", "bad.txt:1: expected \"form set NAME\""},
      {"form set ../PAY\n[grid]\n", "bad.txt:1: \"../PAY\" is no plain file name"},
      {"", "bad.txt:1: the source is empty"},
      {"driver X.DRV\nwidths 2 = 30 x 131\n", "bad.txt:2: widths 2 has 131 values; a width table has 175, codes 1 to 175"},
      {"settings FORM.CFG\n", "bad.txt:1: \"data path\" is missing"},
  };
  for (const auto& [source, message] : cases) {
    dir.write("bad.txt", source);
    const bvtest::RunResult r = bvform(dir.path(), {"build", "bad.txt", "out"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind(message, 0), 0u) << r.err;
    EXPECT_EQ(bvtest::occurrences(r.err, "\n"), 1u) << r.err;
  }
  EXPECT_FALSE(dir.exists("out"));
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
