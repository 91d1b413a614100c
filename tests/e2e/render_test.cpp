// bvrender as a user runs it: the demo printed by bvprint through each of
// its drivers and drawn again, compared with the reference pages; bvrender
// at the end of a printer pipe; its messages and exit statuses.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/laser_driver.h"
#include "tests/e2e/render_page_compare.h"
#include "tests/support/fixtures.h"
#include "tests/support/png_reader.h"
#include "tests/support/test_support.h"

namespace {

using bvtest::TempDir;
namespace fs = std::filesystem;

// The demo folder, set to print into a disk file through one driver.
struct DemoFolder {
  explicit DemoFolder(const std::string& driver, const std::string& device = "OUT.PRN") {
    fs::copy(fs::path(BV_SOURCE_DIR) / "examples/demo", dir.path(), fs::copy_options::recursive);
    dir.write("FORM.CFG", "\".\",\"" + driver + "\",\"" + device + "\",79,1,1,0,0,0,0\r\n");
  }
  // The date field prints the day of the reference pages.
  bvtest::RunResult print(std::map<std::string, std::string> env = {}) {
    env["BV_CLOCK"] = "2026-12-24 10:30";
    return bvtest::run_bvprint(dir.path(), {"DEMO", "/DAT", "/P"}, env);
  }
  TempDir dir;
};

bvtest::RunResult render(const fs::path& cwd, const std::vector<std::string>& args, const std::string& input = "") {
  bvtest::RunOptions o;
  o.cwd = cwd;
  o.stdin_bytes = input;
  return bvtest::run_program(BVRENDER_PATH, args, o);
}

// The page objects of a PDF (not the page tree, /Type /Pages).
std::size_t pdf_pages(const std::string& pdf) {
  const std::string page = "/Type /Page";
  std::size_t n = 0;
  for (std::size_t at = pdf.find(page); at != std::string::npos; at = pdf.find(page, at + 1))
    if (at + page.size() < pdf.size() && pdf[at + page.size()] != 's') ++n;
  return n;
}

TEST(RenderEndToEnd, DemoPagesMatchTheirReferences) {
  struct Case {
    const char* driver;
    const char* name;
    const char* language;
  } cases[] = {{"PLAIN.DRV", "plain", "plain text"}, {"FX.DRV", "fx", "ESC/P"}};
  for (const Case& c : cases) {
    DemoFolder demo(c.driver);
    auto printed = demo.print();
    ASSERT_EQ(printed.status, 0) << printed.err;
    auto r = render(demo.dir.path(), {"--png", "page-%d.png", "--pdf", "demo.pdf", "--dpi", "100", "OUT.PRN"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(std::string("printing as ") + c.language), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("passed over"), std::string::npos) << r.err;  // every command understood
    for (int page = 1; page <= 3; ++page) {
      const std::string name = std::string("demo-") + c.name + "-" + std::to_string(page) + ".png";
      EXPECT_EQ(bvtest::compare_with_reference(demo.dir / ("page-" + std::to_string(page) + ".png"), name), "")
          << c.driver;
    }
    EXPECT_FALSE(demo.dir.exists("page-4.png")) << c.driver;
    const std::string pdf = demo.dir.read("demo.pdf");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-") << c.driver;
    EXPECT_EQ(pdf_pages(pdf), 3u) << c.driver;
  }
}

// The FX driver as printer kinds 6 (ESC 3 n in 1/216 inch) and 8 (IBM
// spacing, ESC A n then ESC 2, told from the stream): the line spacing
// commands differ, the pages are those of kind 4.
TEST(RenderEndToEnd, DotMatrixKindsWithOtherSpacingCommandsGiveTheSamePages) {
  struct Case {
    char kind;
    const char* printer;
  } cases[] = {{6, "escp"}, {8, "auto"}};
  for (const Case& c : cases) {
    DemoFolder demo("OTHER.DRV");
    std::string driver = demo.dir.read("FX.DRV");
    driver[50] = c.kind;
    demo.dir.write("OTHER.DRV", driver);
    auto printed = demo.print();
    ASSERT_EQ(printed.status, 0) << printed.err;
    auto r = render(demo.dir.path(), {"--printer", c.printer, "--png", "page-%d.png", "--dpi", "100", "OUT.PRN"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (int page = 1; page <= 3; ++page)
      EXPECT_EQ(bvtest::compare_with_reference(demo.dir / ("page-" + std::to_string(page) + ".png"),
                                               "demo-fx-" + std::to_string(page) + ".png"),
                "")
          << "kind " << int{c.kind};
  }
}

// A character printer's channel stays open for the whole run, so the three
// forms of the data run arrive as one stream (the dot-matrix job reopens
// the port for every form: each form is a run of the command of its own).
TEST(RenderEndToEnd, TurnsAPrintRunIntoAPdfAtTheEndOfAPipe) {
  DemoFolder demo("PLAIN.DRV", "LPT1");
  const std::string command = std::string("|") + BVRENDER_PATH + " --printer text --pdf piped.pdf";
  auto r = demo.print({{"BV_LPT1", command}});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(pdf_pages(demo.dir.read("piped.pdf")), 3u);

  // From standard input to standard output.
  auto text = render(demo.dir.path(), {"--pdf", "-"}, "Hello\r\n\fWorld\r\n");
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out.substr(0, 5), "%PDF-");
  EXPECT_EQ(pdf_pages(text.out), 2u);
}

TEST(RenderEndToEnd, ReportsWhatItCouldNotDoAndExitsNonZeroWhenItCannotWrite) {
  TempDir dir;
  std::string lines;
  for (int line = 0; line < 20; ++line) lines += "Hello, a line of the job\r\n";
  dir.write("job.pcl", "\x1B" "E\x1B*v1N\x1B*v1N" + lines + "\x1B&a5R\f");
  auto r = render(dir.path(), {"--pdf", "out.pdf", "job.pcl"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("bvrender: 2 commands passed over without being drawn (--verbose lists them)"),
            std::string::npos)
      << r.err;
  r = render(dir.path(), {"--verbose", "--pdf", "out.pdf", "job.pcl"});
  EXPECT_NE(r.err.find("  ESC *v#N                2"), std::string::npos) << r.err;

  struct Case {
    const char* label;
    std::vector<std::string> args;
    int status;
    std::string message;
  } cases[] = {
      {"a folder that is not there", {"--pdf", "no/such/folder/out.pdf", "job.pcl"}, 1,
       "bvrender: cannot write no/such/folder/out.pdf"},
      {"a PNG that cannot be written", {"--png", "no/such/p-%d.png", "job.pcl"}, 1, "bvrender: cannot write no/such/p-1.png"},
      {"a PNG pattern without a page number", {"--pdf", "early.pdf", "--png", "page.png", "job.pcl"}, 64,
       "needs a pattern with one %d"},
      {"an input that is not there", {"--pdf", "out.pdf", "missing.prn"}, 1, "bvrender: cannot read missing.prn"},
      {"a usage error", {"--printer", "postscript", "--pdf", "x.pdf"}, 64, "unknown printer 'postscript'"},
  };
  for (const Case& c : cases) {
    auto failed = render(dir.path(), c.args);
    EXPECT_EQ(failed.status, c.status) << c.label;
    EXPECT_NE(failed.err.find(c.message), std::string::npos) << c.label << ": " << failed.err;
  }
  EXPECT_FALSE(fs::exists(dir / "early.pdf"));  // a usage error writes nothing

  // A stream that prints nothing still makes a valid PDF: one blank sheet.
  auto empty = render(dir.path(), {"--pdf", "empty.pdf"}, "");
  EXPECT_EQ(empty.status, 0);
  EXPECT_NE(empty.err.find("printed nothing"), std::string::npos) << empty.err;
  EXPECT_EQ(pdf_pages(dir.read("empty.pdf")), 1u);
}

// A PNG page goes in whole or not at all: written beside its name and renamed
// over it. Here the file size limit stops the write; the page of an earlier
// run stays as it was and nothing half-written is left in the folder.
TEST(RenderEndToEnd, APngPageThatCannotBeWrittenLeavesTheEarlierPageWhole) {
  TempDir dir;
  dir.write("job.txt", "Hello\r\n");
  dir.write("p-1.png", "the page of an earlier run");
  bvtest::RunOptions o;
  o.cwd = dir.path();
  auto r = bvtest::run_program("/bin/sh", {"-c", std::string("trap '' XFSZ; ulimit -f 2; exec ") + BVRENDER_PATH +
                                                     " --printer text --dpi 100 --png p-%d.png job.txt"}, o);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("bvrender: cannot write p-1.png ("), std::string::npos) << r.err;
  EXPECT_EQ(dir.read("p-1.png"), "the page of an earlier run");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.path())) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"job.txt", "p-1.png"}));
}

}  // namespace

namespace {

// Box characters as a graphics line (box table type 0) or one by one at
// their columns (type 5), positions in dots or in decipoints: the same page.
TEST(RenderEndToEnd, ALaserPageIsTheSameWhicheverWayTheDriverPlacesIt) {
  const std::pair<int, int> drivers[] = {{12, 0}, {13, 0}, {12, 5}};
  for (const auto& [kind, box_type] : drivers) {
    DemoFolder demo("LASER.DRV");
    demo.dir.write("LASER.DRV", bvtest::laserjet(kind, box_type).bytes());
    auto printed = demo.print();
    ASSERT_EQ(printed.status, 0) << printed.err;
    auto r = render(demo.dir.path(), {"--png", "page-%d.png", "--dpi", "100", "OUT.PRN"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("printing as PCL 5"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("passed over"), std::string::npos) << r.err;
    for (int page = 1; page <= 3; ++page)
      EXPECT_EQ(bvtest::compare_with_reference(demo.dir / ("page-" + std::to_string(page) + ".png"),
                                               "demo-laser-" + std::to_string(page) + ".png"),
                "")
          << "kind " << kind << ", box table type " << box_type;
    EXPECT_FALSE(demo.dir.exists("page-4.png"));
  }
}

}  // namespace

namespace {

// A soft font as a font tool would write BVFONT0.USP: ID 88, made permanent
// so that the job's reset keeps it; A a filled block, B a frame, C a slope.
std::string soft_font_file() {
  const std::string e = "\x1B";
  auto word = [](int w) { return std::string{static_cast<char>(w >> 8), static_cast<char>(w & 0xFF)}; };
  std::string header = word(64) + std::string("\0\0\0\0", 4) + word(37) + word(30) + word(50) + std::string(2, '\0') +
                       word(341) + word(120) + word(200);
  header.resize(64, '\0');
  std::string file = e + "*c88D" + e + ")s64W" + header;
  const int width = 24, height = 30;
  for (char code : {'A', 'B', 'C'}) {
    std::string bits;
    for (int row = 0; row < height; ++row)
      for (int byte = 0; byte < width / 8; ++byte) {
        int b = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int column = byte * 8 + bit;
          const bool set = code == 'A'   ? true
                           : code == 'B' ? row < 3 || row >= height - 3 || column < 3 || column >= width - 3
                                         : std::abs(column - row * width / height) < 3;
          if (set) b |= 0x80 >> bit;
        }
        bits += static_cast<char>(b);
      }
    const std::string character = std::string("\x04\x00\x0E\x01\x00\x00", 6) + word(3) + word(30) + word(width) +
                                  word(height) + word(120) + bits;
    file += e + "*c" + std::to_string(code) + "E" + e + "(s" + std::to_string(character.size()) + "W" + character;
  }
  return file + e + "*c88d5F";
}

TEST(RenderEndToEnd, TextMarkedForTheSoftFontIsDrawnFromTheDownloadedBitmaps) {
  TempDir dir;
  dir.write("FORM.VID", bvtest::colour_vid());
  dir.write("FORM.CFG", bvtest::cfg_line(".", "LASER.DRV", "OUT.PCL", 79, 1, 0));
  dir.write("LASER.DRV", bvtest::laserjet(1, 0).bytes());
  dir.write("BVFONT0.USP", soft_font_file());
  dir.write("SOFT.FRM", bvtest::form_file({"\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF", "\xB3\xF0" "ABC ABC\xB3",
                                           "\xB3" "ABC CBA \xB3", "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9"}));
  auto printed = bvtest::run_bvprint(dir.path(), {"SOFT", "/P"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  auto r = render(dir.path(), {"--png", "page-%d.png", "--dpi", "100", "--verbose", "OUT.PCL"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("passed over"), std::string::npos) << r.err;
  EXPECT_EQ(bvtest::compare_with_reference(dir / "page-1.png", "soft-font-1.png"), "");
}

}  // namespace

namespace {

// The rows of a page that hold ink, as runs [first, last].
std::vector<std::pair<int, int>> inked_rows(const host::GreyImage& page) {
  std::vector<std::pair<int, int>> runs;
  for (int row = 0; row < page.height; ++row) {
    bool ink = false;
    for (int column = 0; column < page.width && !ink; ++column)
      ink = page.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(page.width) +
                        static_cast<std::size_t>(column)] < 128;
    if (!ink) continue;
    if (!runs.empty() && runs.back().second == row - 1)
      runs.back().second = row;
    else
      runs.emplace_back(row, row);
  }
  return runs;
}

std::vector<std::pair<int, int>> rows_drawn(const std::string& stream) {
  TempDir dir;
  dir.write("job.pcl", stream);
  auto r = render(dir.path(), {"--printer", "pcl", "--dpi", "300", "--png", "p-%d.png", "job.pcl"});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto page = bvtest::read_grey_png(dir / "p-1.png");
  return page ? inked_rows(*page) : std::vector<std::pair<int, int>>{};
}

// ESC &l#C sets the line spacing in 1/48 inch, decimals too: ten line feeds
// move ten times that, rounded once, not line by line.
TEST(RenderEndToEnd, TheVerticalMotionIndexSpacesLinesInFortyEighthsOfAnInch) {
  const struct {
    const char* vmi;
    int ten_lines_in_dots;
  } cases[] = {{"8", 500}, {"4", 250}, {"6", 375}, {"5.5", 344}};
  for (const auto& c : cases) {
    const std::string stream = "\x1B" "E\x1B&l" + std::string(c.vmi) + "C\x1B*p0X_\r" + std::string(10, '\n') + "_\f";
    const auto runs = rows_drawn(stream);
    ASSERT_EQ(runs.size(), 2u) << c.vmi;
    EXPECT_NEAR(runs[1].first - runs[0].first, c.ten_lines_in_dots, 1) << "ESC &l" << c.vmi << "C";
  }
}

// A soft-font character's top offset counts up from the baseline: a
// negative one (an underscore, a comma) puts the bitmap below it.
TEST(RenderEndToEnd, ASoftFontCharacterWithANegativeTopOffsetHangsBelowTheBaseline) {
  const std::string e = "\x1B";
  auto word = [](int w) { return std::string{static_cast<char>((w >> 8) & 0xFF), static_cast<char>(w & 0xFF)}; };
  std::string header = word(64) + std::string("\0\0\0\0", 4) + word(20) + word(30) + word(50) + std::string(2, '\0') +
                       word(341) + word(120) + word(200);
  header.resize(64, '\0');
  auto character = [&](char code, int top, int height) {
    const std::string descriptor = std::string("\x04\x00\x0E\x01\x00\x00", 6) + word(0) + word(top) + word(16) +
                                   word(height) + word(120) + std::string(2 * static_cast<std::size_t>(height), '\xFF');
    return e + "*c" + std::to_string(code) + "E" + e + "(s" + std::to_string(descriptor.size()) + "W" + descriptor;
  };
  // The baseline at 300 dots below the top margin (1/2 inch): dot row 450.
  const std::string stream = e + "E" + e + "*c7D" + e + ")s64W" + header + character('A', 10, 10) +
                             character('_', -5, 3) + e + "(7X" + e + "*p300x300YA_\f";
  const auto runs = rows_drawn(stream);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (std::pair<int, int>{440, 449}));  // above the baseline
  EXPECT_EQ(runs[1], (std::pair<int, int>{455, 457}));  // five dots below it
}

}  // namespace
