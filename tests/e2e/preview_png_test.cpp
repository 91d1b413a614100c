// bvpreview run as a user runs it, with --png: the page compared pixel for
// pixel with images drawn independently (preview_expected/draw_expected.py),
// and every way the program ends.
#include <gtest/gtest.h>

#include "tests/support/png_reader.h"
#include "tests/e2e/preview_fixture.h"

namespace {

using bvtest::image_difference;
using bvtest::kBoxForm;
using bvtest::PreviewFolder;

TEST(PreviewPng, PagesInEachModeMatchTheImagesDrawnByHand) {
  struct Case {
    const char* adapter;
    int option_byte;
    const char* image;
  };
  for (const Case& c : {Case{"VGA", 1, "box_vga_portrait.png"}, Case{"EGA", 0x81, "box_ega_landscape.png"},
                        Case{"CGA", 1, "box_cga_portrait.png"}}) {
    PreviewFolder f(c.option_byte);
    auto r = f.run({"box", "--png", "page.png"}, {{"BV_ADAPTER", c.adapter}});
    EXPECT_EQ(r.status, 0) << c.adapter << ": " << r.err;
    EXPECT_EQ(r.err, "") << c.adapter;
    ASSERT_TRUE(f.dir.exists("page.png")) << c.adapter;
    EXPECT_EQ(image_difference(bvtest::expected_image(c.image), f.dir.read("page.png")), "") << c.adapter;
  }
}

TEST(PreviewPng, TheDataDirectoryHoldsTheFormAndTheStartupDirectoryThePng) {
  PreviewFolder f;
  f.dir.write("FORM.CFG", bvtest::cfg_line("FORMS", "TEST.DRV", "LPT1"));
  f.dir.write("FORMS/BOX.FRM", bvtest::form_file(kBoxForm));
  std::filesystem::remove(f.dir / "BOX.FRM");
  // A DOS switch after the name is ignored with everything after it.
  auto r = f.run({"BOX", "/P", "ignored", "--png", "page.png"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(image_difference(bvtest::expected_image("box_vga_portrait.png"), f.dir.read("page.png")), "");
  EXPECT_FALSE(f.dir.exists("FORMS/page.png"));
  // A name with a directory is used as it stands, the current directory left alone.
  r = f.run({"forms/box.frm", "--png", "path.png"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(image_difference(bvtest::expected_image("box_vga_portrait.png"), f.dir.read("path.png")), "");
}

TEST(PreviewPng, FailuresEndWithAReasonAndNoImage) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string message;
  };
  const Case cases[] = {
      {"missing form file", {"NOPE", "--png", "page.png"}, {}, "File (NOPE.FRM) Not Found\n"},
      {"no colour adapter", {"BOX", "--png", "page.png"}, {{"BV_ADAPTER", "mono"}},
       "No colour graphics adapter: the form cannot be drawn\n"},
      {"no display and no --png", {"BOX"}, {},
       "A display or --png FILE is needed to draw the form: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n"},
  };
  for (const Case& c : cases) {
    PreviewFolder f;
    auto r = f.run(c.args, c.env);
    EXPECT_EQ(r.status, 1) << c.label;
    EXPECT_EQ(r.err, c.message) << c.label;
    EXPECT_FALSE(f.dir.exists("page.png")) << c.label;
  }
  PreviewFolder f;
  std::filesystem::remove(f.dir / "TEST.DRV");
  auto r = f.run({"BOX", "--png", "page.png"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "[305] File TEST.DRV Not Found - cannot continue\n");
  EXPECT_FALSE(f.dir.exists("page.png"));
}

TEST(PreviewPng, AnImageThatCannotBeWrittenIsReported) {
  PreviewFolder f;
  auto r = f.run({"BOX", "--png", "no/such/folder/page.png"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot write " + (f.dir / "no/such/folder/page.png").string()), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("path not found"), std::string::npos) << r.err;
  EXPECT_FALSE(f.dir.exists("no"));
  // A folder that is there but makes no files is no missing path, for a new
  // file and for one that is there (as a user, the file's own mode says no first).
  r = f.run({"BOX", "--png", "/proc/bvpreview-test.png"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Cannot write /proc/bvpreview-test.png: /proc/bvpreview-test.png: the folder /proc takes no new files\n");
  r = f.run({"BOX", "--png", "/proc/version"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.find("path not found"), std::string::npos) << r.err;
  const bool refused = r.err == "Cannot write /proc/version: /proc/version: the folder /proc takes no new files\n" ||
                       r.err == "Cannot write /proc/version: /proc/version: Permission denied\n";
  EXPECT_TRUE(refused) << r.err;
}

TEST(PreviewPng, EmptyPagesForAMissingPlainTextFormOrDataDirectory) {
  PreviewFolder f;
  f.dir.write("NOTE.TXT", "\xDA\xC4\xBF\r\n");
  auto r = f.run({"NOTE.TXT", "--png", "note.png"});
  EXPECT_EQ(r.status, 0) << r.err;
  auto note = bvtest::decode_png(f.dir.read("note.png"));
  ASSERT_TRUE(note);
  EXPECT_EQ(note->at(15 + 2, 19 - 4), (host::Rgb{0, 0, 0})) << "the plain-text form's first corner";

  for (const auto& [cfg, name] : {std::pair{bvtest::cfg_line(".", "TEST.DRV", "LPT1"), "MISSING.TXT"},
                                  std::pair{bvtest::cfg_line("NOWHERE", "TEST.DRV", "LPT1"), "BOX"}}) {
    f.dir.write("FORM.CFG", cfg);
    r = f.run({name, "--png", "empty.png"});
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    auto empty = bvtest::decode_png(f.dir.read("empty.png"));
    ASSERT_TRUE(empty);
    long black_on_paper = 0;
    for (int y = 1; y <= 480 - 1; ++y)
      for (int x = 1; x <= 371; ++x) black_on_paper += empty->at(x, y) == host::Rgb{0, 0, 0};
    EXPECT_EQ(black_on_paper, 0) << name;
    EXPECT_EQ(empty->at(372, 10), (host::Rgb{0, 0, 0})) << "beside the paper";
  }
}

}  // namespace

namespace {

// The window fixture of preview_expected/draw_expected.py.
void write_window_fixture(const bvtest::TempDir& dir) {
  std::vector<std::string> rows(12, std::string(12, ' '));
  for (int r : {1, 5, 8, 12}) rows[static_cast<std::size_t>(r - 1)][1] = '\x7F';
  for (int r : {1, 2, 3, 5}) rows[static_cast<std::size_t>(r - 1)][11] = '\xB3';
  dir.write("WIN.FRM", bvtest::form_file(rows));
  dir.write("WIN.FRX", bvtest::window_record(1, 2, 4, "Ab cd efg hij") + bvtest::window_record(5, 2, 1, "\x10XY") +
                           bvtest::window_record(8, 2, 4, "\x08LOGO.PRN") + bvtest::window_record(12, 2, 4, "\x08SCAN.PRN"));
  // LOGO.TIF in the restricted reader's layout: 160 x 70, each row one
  // PackBits run of 20 bytes 00h (black).
  std::string tif = std::string("II*\0\x08\0\0\0", 8);
  auto le = [&tif](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) tif += static_cast<char>(v >> (8 * i) & 0xFF);
  };
  const std::pair<std::uint32_t, std::uint32_t> tags[] = {{255, 1}, {256, 160}, {257, 70}, {258, 1},
                                                          {259, 32773}, {273, 8 + 2 + 8 * 12 + 4}, {277, 1}, {284, 1}};
  le(8, 2);
  for (auto [tag, value] : tags) le(tag, 2), le(4, 2), le(1, 4), le(value, 4);
  le(0, 4);
  for (int r = 0; r < 70; ++r) tif += std::string("\xED\x00", 2);
  dir.write("LOGO.TIF", tif);
  // SCAN.PCX: one plane of one bit, 20 bytes a line, each line a run of 20 00h.
  std::string pcx(128, '\0');
  pcx[0] = 10, pcx[1] = 5, pcx[2] = 1, pcx[3] = 1, pcx[8] = static_cast<char>(159), pcx[10] = 69, pcx[65] = 1,
  pcx[66] = 20;
  for (int r = 0; r < 70; ++r) pcx += std::string("\xD4\x00", 2);
  dir.write("SCAN.PCX", pcx);
}

TEST(PreviewPng, TextWindowsAndPicturesMatchTheImageDrawnByHand) {
  PreviewFolder f;
  write_window_fixture(f.dir);
  auto r = f.run({"WIN", "--png", "win.png"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(image_difference(bvtest::expected_image("windows_vga_portrait.png"), f.dir.read("win.png")), "");
  // A picture no reader can take draws nothing, and the run goes on.
  f.dir.write("LOGO.TIF", "not a picture");
  f.dir.write("SCAN.TIF", std::string(9, '\0'));
  r = f.run({"WIN", "--png", "broken.png"});
  EXPECT_EQ(r.status, 0) << r.err;
  auto broken = bvtest::decode_png(f.dir.read("broken.png"));
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->at(25, 66), (host::Rgb{255, 255, 255})) << "no LOGO picture";
  EXPECT_EQ(broken->at(25, 97), (host::Rgb{255, 255, 255})) << "SCAN.TIF hides SCAN.PCX and shows nothing";
  EXPECT_EQ(broken->at(20, 19), (host::Rgb{0, 0, 0})) << "the text window is still drawn";
}

}  // namespace

namespace {

// A one-strip TIFF of the given kind whose strip is `data`, as small as a
// file that claims a large picture can be.
std::string claimed_tiff(std::uint32_t width, std::uint32_t height, std::uint16_t bits, std::uint16_t samples,
                         std::uint16_t compression, std::uint16_t photometric, const std::string& data,
                         std::uint16_t orientation = 1) {
  std::string out = std::string("II*\0", 4);
  auto le = [&out](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
  };
  const std::uint32_t bits_at = 8 + static_cast<std::uint32_t>(data.size());
  const std::uint32_t directory_at = bits_at + 2 * samples + (data.size() % 2);
  le(directory_at, 4);
  out += data;
  for (int s = 0; s < samples; ++s) le(bits, 2);
  if (data.size() % 2) out += '\0';
  struct Tag {
    std::uint16_t tag, type;
    std::uint32_t count, value;
  };
  const Tag tags[] = {{256, 4, 1, width},       {257, 4, 1, height},     {258, 3, samples, samples > 1 ? bits_at : bits},
                      {259, 3, 1, compression}, {262, 3, 1, photometric}, {273, 4, 1, 8},
                      {274, 3, 1, orientation}, {277, 3, 1, samples},     {278, 4, 1, height},
                      {279, 4, 1, static_cast<std::uint32_t>(data.size())}};
  le(static_cast<std::uint32_t>(std::size(tags)), 2);
  for (const Tag& t : tags) le(t.tag, 2), le(t.type, 2), le(t.count, 4), le(t.value, 4);
  le(0, 4);
  return out;
}

// A picture is read a row at a time as it is drawn: what a file claims to
// hold costs nothing until its rows are there, and a picture that cannot be
// decoded draws nothing.
TEST(PreviewPng, APictureThatClaimsAHugeSizeCostsTheMemoryOfARow) {
  PreviewFolder f;
  std::vector<std::string> rows(12, std::string(12, ' '));
  rows[0][1] = '\x7F';
  f.dir.write("BIG.FRM", bvtest::form_file(rows));
  f.dir.write("BIG.FRX", bvtest::window_record(1, 2, 4, "\x08" "BIG.PRN"));
  const bvtest::RunResult without = f.run({"BIG", "--png", "without.png"});
  ASSERT_EQ(without.status, 0) << without.err;
  const struct {
    const char* what;
    std::string tiff;
  } cases[] = {
      // 9000 x 9000 of 16-bit RGB, Deflate, whose data breaks at once.
      {"16-bit RGB", claimed_tiff(9000, 9000, 16, 3, 8, 2, "\x78\x9c" + std::string(250, '\xAB'))},
      // 9999 x 9999 of Group 4, every row white (one bit: the row above again).
      {"Group 4", claimed_tiff(9999, 9999, 1, 1, 4, 0, std::string(1250, '\xFF'))},
      {"Group 4, bottom row first", claimed_tiff(9999, 9999, 1, 1, 4, 0, std::string(1250, '\xFF'), 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.dir.write("BIG.TIF", c.tiff);
    const bvtest::RunResult r = f.run({"BIG", "--png", "big.png"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(image_difference(f.dir.read("without.png"), f.dir.read("big.png")), "") << "nothing shows";
    EXPECT_LT(r.max_rss_kb - without.max_rss_kb, 32 * 1024) << "kB more than the page without the picture";
#ifndef __SANITIZE_ADDRESS__
    // Under a limit of 300 MB of address space (the sanitizer reserves far more for itself).
    std::filesystem::remove(f.dir / "big.png");
    bvtest::RunOptions limited;
    limited.cwd = f.dir.path();
    const bvtest::RunResult bounded =
        bvtest::run_program("/bin/sh", {"-c", "ulimit -v 307200 && exec \"$0\" BIG --png big.png", BVPREVIEW_PATH},
                            limited);
    EXPECT_EQ(bounded.status, 0) << bounded.err;
    EXPECT_TRUE(f.dir.exists("big.png"));
#endif
  }
}

// CGA, landscape, a ledger form (over 45 rows, or over 135 columns): the
// 17 x 11 page of 60 lines has cells 2.75 pixels high below a top margin of
// 4, so every fourth row's bottom edge falls on a half (9.5, 20.5, 31.5,
// 42.5), which goes to the even pixel (10, 20, 32, 42). A horizontal line is
// drawn one pixel (half a cell, 1.375) above that edge.
TEST(PreviewPng, CgaLandscapeLedgerRowsOnExactHalvesGoToTheEvenPixel) {
  const std::string line(20, '\xC4');
  for (const bool tall : {true, false}) {
    SCOPED_TRACE(tall ? "46 rows" : "136 columns");
    PreviewFolder f(0x81);
    std::vector<std::string> rows(tall ? 46 : 14);
    for (int n : {2, 6, 10, 14}) rows[static_cast<std::size_t>(n - 1)] = line;
    if (!tall) rows[0] = std::string(135, ' ') + "x";
    f.dir.write("LEDGER.FRM", bvtest::form_file(rows));
    auto r = f.run({"LEDGER", "--png", "ledger.png"}, {{"BV_ADAPTER", "CGA"}});
    ASSERT_EQ(r.status, 0) << r.err;
    auto png = bvtest::decode_png(f.dir.read("ledger.png"));
    ASSERT_TRUE(png);
    ASSERT_EQ(png->height, 200);
    std::vector<int> black_rows;
    for (int y = 5; y < 60; ++y)
      if (png->at(40, y) == host::Rgb{0, 0, 0}) black_rows.push_back(y);
    EXPECT_EQ(black_rows, (std::vector<int>{9, 19, 31, 41}));
  }
}

}  // namespace

