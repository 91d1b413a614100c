// bvrender on the streams the world makes: one small job of our own (text,
// rules, grey fills, an image, as PostScript written here) is turned into
// printer streams by Ghostscript's printer devices and by CUPS's raster
// filters through its sample PPDs, each stream is drawn by bvrender, and
// each page is compared with Ghostscript's own drawing of the job at the
// device's resolution: the number of pages, a laser printer's pages in place
// (the ink they share), a dot-matrix printer's pages covering the
// reference's ink (their round dots are fatter than the job's lines).
//
// Where the page lands is the printer's business: bvrender puts the PCL
// logical page where a LaserJet has it and honours the registration
// commands, and column 1 of a dot-matrix printer a quarter inch in. Some
// devices of Ghostscript assume another geometry (their own idea of the
// printer's unprintable margins); the table gives where bvrender puts their
// pages against the job's, and the comparison is made there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/e2e/ink_compare.h"
#include "tests/support/test_support.h"

namespace {

using bvtest::TempDir;
namespace fs = std::filesystem;

const char* const kGhostscript = "/usr/bin/gs";
const char* const kCupsFilter = "/usr/sbin/cupsfilter";
const char* const kPpdCompiler = "/usr/bin/ppdc";
const char* const kSampleDrivers = "/usr/share/cups/drv/sample.drv";

// Four letter pages: a title and ruled text, grey fills with text over
// them, a grey image, a page of monospaced text.
const char* const kJob = R"(%!PS-Adobe-3.0
%%Pages: 4
%%BoundingBox: 0 0 612 792
%%EndComments
<< /PageSize [612 792] >> setpagedevice
%%Page: 1 1
/Helvetica-Bold findfont 24 scalefont setfont 72 720 moveto (Page one: text and rules) show
0 setgray 2 setlinewidth 72 700 moveto 540 700 lineto stroke
1 setlinewidth 72 100 moveto 540 100 lineto stroke
72 100 moveto 72 700 lineto stroke 540 100 moveto 540 700 lineto stroke
/Times-Roman findfont 11 scalefont setfont
0 1 35 { /i exch def 80 680 i 16 mul sub moveto (Quantity ) show i 3 string cvs show
  (  The quick brown fox jumps over the lazy dog, 0123456789.) show } for
showpage
%%Page: 2 2
/Helvetica findfont 14 scalefont setfont 72 730 moveto (Page two: grey fills) show
0 1 3 { /i exch def 1 i 0.2 mul sub 0.2 sub setgray 72 i 120 mul add 420 100 100 rectfill } for
0.5 setgray 72 120 468 250 rectfill
0 setgray 72 120 468 250 rectstroke
/Courier findfont 10 scalefont setfont 0 setgray 90 300 moveto (Text over a grey area) show
showpage
%%Page: 3 3
/Helvetica findfont 14 scalefont setfont 72 730 moveto (Page three: an image) show
gsave 100 250 translate 400 400 scale
/img 4096 string def
0 1 4095 { /k exch def img k k 64 mod k 64 idiv add 2 mul 255 and put } for
64 64 8 [64 0 0 -64 0 64] { img } image
grestore
showpage
%%Page: 4 4
/Courier findfont 12 scalefont setfont
0 1 39 { /i exch def 72 700 i 15 mul sub moveto (Line ) show i 10 string cvs show
  ( of the invoice: brass bell, polished, 12.50) show } for
showpage
%%EOF
)";

enum class Maker { Ghostscript, Cups };
enum class Kind { Laser, DotMatrix };

struct World {
  const char* name;
  Maker maker;
  const char* device;  // Ghostscript's device, or the sample PPD
  Kind kind;
  int dpi;
  std::vector<std::string> options;  // for bvrender
  double dx, dy;                     // inches: where bvrender puts the page against the job's
  const char* why;                   // the geometry behind a shift
  const char* chosen;                // what the printer's choice says, for a stream of no named printer
};

const World kWorlds[] = {
    {"ljet4", Maker::Ghostscript, "ljet4", Kind::Laser, 600, {}, 0, 0.05, "its top offset registration of 36 decipoints", "printing as PCL 5"},
    {"ljet3", Maker::Ghostscript, "ljet3", Kind::Laser, 300, {}, -0.2, -0.2,
     "its registration of -180u36Z on a bitmap whose origin is 0.2 inch in", "printing as PCL 5"},
    {"ljet2p", Maker::Ghostscript, "ljet2p", Kind::Laser, 300, {}, 0, 0, "", "printing as PCL 5"},
    {"laserjet", Maker::Ghostscript, "laserjet", Kind::Laser, 300, {}, 0.2, -0.25,
     "the original LaserJet's margins of its device", "printing as PCL 5"},
    {"deskjet", Maker::Ghostscript, "deskjet", Kind::Laser, 300, {}, 0.05, -0.05, "a DeskJet's margins", "printing as PCL 5"},
    {"djet500", Maker::Ghostscript, "djet500", Kind::Laser, 300, {}, 0.05, -0.05, "a DeskJet's margins", "printing as PCL 5"},
    {"cups_laserjet", Maker::Cups, "laserjet.ppd", Kind::Laser, 300, {}, 0, 0, "", "printing as PCL 5"},
    {"cups_deskjet", Maker::Cups, "deskjet.ppd", Kind::Laser, 300, {}, 0, 0, "", "printing as PCL 5"},
    {"epson", Maker::Ghostscript, "epson", Kind::DotMatrix, 240, {"--top-margin", "0.4"}, 0, 0, "", "9 pins: no command of a 24-pin printer"},
    {"eps9high", Maker::Ghostscript, "eps9high", Kind::DotMatrix, 240, {}, 0.05, 0, "its column 1 at 0.2 inch", "9 pins:"},
    {"ibmpro", Maker::Ghostscript, "ibmpro", Kind::DotMatrix, 240, {}, 0.05, 0, "its column 1 at 0.2 inch", "9 pins:"},
    {"lq850", Maker::Ghostscript, "lq850", Kind::DotMatrix, 360, {}, 0.25, 0, "its column 1 at the sheet's edge", "24 pins: ESC + (line spacing in 1/360 inch)"},
    {"necp6", Maker::Ghostscript, "necp6", Kind::DotMatrix, 360, {}, 0.25, 0, "its column 1 at the sheet's edge", "24 pins: FS 3 (line spacing in 1/360 inch)"},
    {"cups_epson9", Maker::Cups, "epson9.ppd", Kind::DotMatrix, 240, {"--top-margin", "0.25"}, 0, 0, "", "9 pins:"},
    // 9 and 24 pins make the same bytes here: the printer must be named.
    {"cups_epson24", Maker::Cups, "epson24.ppd", Kind::DotMatrix, 360,
     {"--printer", "escp24", "--top-margin", "0.25"}, 0, 0, "", ""},
};

bvtest::RunResult run(const fs::path& cwd, const std::string& command) {
  bvtest::RunOptions o;
  o.cwd = cwd;
  o.timeout_s = 300;
  return bvtest::run_program("/bin/sh", {"-c", command}, o);
}

// The page moved by (dx, dy) pixels; what comes in is paper.
host::GreyImage moved(const host::GreyImage& page, int dx, int dy) {
  host::GreyImage out = page;
  std::fill(out.pixels.begin(), out.pixels.end(), 255);
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      const int tx = x + dx, ty = y + dy;
      if (tx < 0 || ty < 0 || tx >= page.width || ty >= page.height) continue;
      out.pixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(page.width) + static_cast<std::size_t>(tx)] =
          page.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) + static_cast<std::size_t>(x)];
    }
  return out;
}

class RenderWorld : public testing::TestWithParam<World> {};

TEST_P(RenderWorld, DrawsTheJobWhereThePrinterPutsIt) {
  const World& world = GetParam();
  if (!fs::exists(kGhostscript)) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  if (world.maker == Maker::Cups) {
    if (!fs::exists(kCupsFilter)) GTEST_SKIP() << "cupsfilter (cups) is not installed";
    if (!fs::exists(kPpdCompiler)) GTEST_SKIP() << "ppdc (cups-ppdc) is not installed";
    if (!fs::exists(kSampleDrivers)) GTEST_SKIP() << "CUPS's sample drivers (cups-common) are not installed";
    if (!fs::exists("/usr/lib/cups/filter/gstoraster")) GTEST_SKIP() << "gstoraster (cups-filters) is not installed";
  }
  TempDir dir;
  dir.write("job.ps", kJob);
  const std::string gs = std::string(kGhostscript) + " -q -dSAFER -dNOPAUSE -dBATCH -sPAPERSIZE=letter";
  bvtest::RunResult made;
  if (world.maker == Maker::Ghostscript) {
    made = run(dir.path(), gs + " -sDEVICE=" + world.device + " -sOutputFile=job.prn job.ps");
  } else {
    made = run(dir.path(), std::string(kPpdCompiler) + " -d ppd " + kSampleDrivers + " && " + kCupsFilter +
                               " -p ppd/" + world.device + " -m printer/foo -e job.ps > job.prn");
  }
  ASSERT_EQ(made.status, 0) << made.err;
  auto reference = run(dir.path(), gs + " -sDEVICE=pgmraw -r" + std::to_string(world.dpi) +
                                       " -sOutputFile=reference-%d.pgm job.ps");
  ASSERT_EQ(reference.status, 0) << reference.err;

  std::string command = std::string(BVRENDER_PATH) + " --dpi " + std::to_string(world.dpi) + " --png page-%d.png";
  for (const std::string& option : world.options) command += " " + option;
  auto drawn = run(dir.path(), command + " job.prn");
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_EQ(drawn.err.find("passed over"), std::string::npos) << drawn.err;
  EXPECT_NE(drawn.err.find(world.chosen), std::string::npos) << drawn.err;
  EXPECT_TRUE(dir.exists("page-4.png"));
  EXPECT_FALSE(dir.exists("page-5.png")) << "more pages than the job's";

  // 1/50 inch, where a dither and a flat grey agree; 1/25 inch for the
  // dot-matrix heads, whose dots are 1/72 to 1/60 inch apart down the page.
  const int block = world.dpi / (world.kind == Kind::Laser ? 50 : 25);
  const int dx = static_cast<int>(std::lround(world.dx * world.dpi));
  const int dy = static_cast<int>(std::lround(world.dy * world.dpi));
  std::string figures = std::string(world.name) + ":";
  for (int page = 1; page <= 4; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    const auto want = bvtest::read_grey_page(dir / ("reference-" + std::to_string(page) + ".pgm"));
    const auto got = bvtest::read_grey_page(dir / ("page-" + std::to_string(page) + ".png"));
    ASSERT_TRUE(want && got);
    ASSERT_EQ(got->width, want->width);
    ASSERT_EQ(got->height, want->height);
    const bvtest::InkMap reference_ink = bvtest::ink_of(*want, block);
    const bvtest::InkMap drawn_ink = bvtest::ink_of(moved(*got, -dx, -dy), block);
    const bool text_page = page == 1 || page == 4;
    if (world.kind == Kind::Laser) {
      const double overlap = bvtest::ink_overlap(reference_ink, drawn_ink);
      EXPECT_GE(overlap, text_page ? 0.9 : 0.8) << world.name << (world.why[0] ? " (shifted by " : "") << world.why;
      // In place: no other place fits better.
      const bvtest::Shift best = bvtest::best_shift(reference_ink, drawn_ink, 2);
      EXPECT_EQ(best.dx, 0) << world.name;
      EXPECT_EQ(best.dy, 0) << world.name;
      char line[64];
      std::snprintf(line, sizeof line, " %.3f", overlap);
      figures += line;
    } else {
      const double cover = bvtest::ink_cover(reference_ink, drawn_ink);
      EXPECT_GE(cover, 0.9) << world.name;
      char line[64];
      std::snprintf(line, sizeof line, " %.3f", cover);
      figures += line;
    }
  }
  RecordProperty("figures", figures);
  if (const char* results = std::getenv("BV_WORLD_RESULTS")) std::ofstream(results, std::ios::app) << figures << "\n";
}

// Ghostscript's "escp" device speaks a raster language of another printer:
// neither PCL nor ESC/P reads it, so it is refused and nothing is written;
// named as PCL it is drawn, with the warning that most of it was passed
// over, and status 2.
TEST(RenderWorld, AStreamOfNoKnownLanguageIsRefused) {
  if (!fs::exists(kGhostscript)) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  TempDir dir;
  dir.write("job.ps", kJob);
  auto made = run(dir.path(), std::string(kGhostscript) +
                                  " -q -dSAFER -dNOPAUSE -dBATCH -sPAPERSIZE=letter -dLastPage=1 -sDEVICE=escp"
                                  " -sOutputFile=job.prn job.ps");
  ASSERT_EQ(made.status, 0) << made.err;
  auto refused = run(dir.path(), std::string(BVRENDER_PATH) + " --pdf out.pdf job.prn");
  EXPECT_EQ(refused.status, 1) << refused.err;
  EXPECT_NE(refused.err.find("bvrender: the printer language cannot be told ("), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("); --printer names it"), std::string::npos) << refused.err;
  EXPECT_FALSE(dir.exists("out.pdf"));
  auto forced = run(dir.path(), std::string(BVRENDER_PATH) + " --printer pcl --max-pages 3 --pdf out.pdf job.prn");
  EXPECT_EQ(forced.status, 2) << forced.err;
  EXPECT_NE(forced.err.find("was passed over without being drawn: the pages may not be what the printer would print"),
            std::string::npos)
      << forced.err;
  EXPECT_TRUE(dir.exists("out.pdf"));
}

INSTANTIATE_TEST_SUITE_P(Streams, RenderWorld, testing::ValuesIn(kWorlds),
                         [](const testing::TestParamInfo<World>& world) { return std::string(world.param.name); });

// The PDF, drawn by Ghostscript, shows what bvrender's own PNG pages show:
// the job of the tests above as a LaserJet 4 stream (text, rules, grey
// fills, a dithered image: 600-dpi dots as image masks), its 9-pin stream
// (dots of 720 x 216), and a hand-made PCL page of what those lack (box
// characters, bold and italic faces, shading and the six cross-hatch
// patterns, white over black).
TEST(RenderWorld, ThePdfShowsWhatThePngPagesShow) {
  if (!fs::exists(kGhostscript)) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  TempDir dir;
  dir.write("job.ps", kJob);
  const std::string gs = std::string(kGhostscript) + " -q -dSAFER -dNOPAUSE -dBATCH -sPAPERSIZE=letter";
  std::string hand = "\033E\033(10U\033*p300x300Y\033(s0p10h12v0s0b3T";
  hand += "\xda\xc4\xc4\xc2\xc4\xc4\xbf\r\n\xb3 A\xb3 B\xb3\r\n\xc0\xc4\xc4\xc1\xc4\xc4\xd9\r\n";
  hand += "\033(s1p14v1s3b4101TBold italic Times: AVAWAY office\r\n\033(s1p12v0s0b16602TSans: quick fjord\r\n";
  for (int pattern = 1; pattern <= 6; ++pattern)
    hand += "\033*p" + std::to_string(300 + 330 * (pattern - 1)) + "x900Y\033*c300a200b" + std::to_string(pattern) +
            "g3P";
  for (int shade : {10, 30, 60, 90})
    hand += "\033*p" + std::to_string(300 + shade * 20) + "x1300Y\033*c250a200b" + std::to_string(shade) + "g2P";
  hand += "\033*p300x1700Y\033*c900a300b0P\033*p400x1750Y\033*c500a100b1P\f";
  dir.write("hand.pcl", hand);
  ASSERT_EQ(run(dir.path(), gs + " -sDEVICE=ljet4 -sOutputFile=laser.prn job.ps").status, 0);
  ASSERT_EQ(run(dir.path(), gs + " -sDEVICE=epson -sOutputFile=nine.prn job.ps").status, 0);
  std::string figures = "PDF against PNG:";
  // Each at the resolution of its dots, so that both drawings take the
  // same ones.
  struct Stream {
    std::string name;
    int pages;
    int dpi;
  };
  for (const auto& [stream, pages, dpi] : {Stream{"laser.prn", 4, 600}, {"nine.prn", 4, 240}, {"hand.pcl", 1, 300}}) {
    SCOPED_TRACE(stream);
    auto drawn = run(dir.path(), std::string(BVRENDER_PATH) + " --dpi " + std::to_string(dpi) + " --png " + stream +
                                     "-%d.png --pdf " + stream + ".pdf " + stream);
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    auto shown = run(dir.path(), gs + " -sDEVICE=pgmraw -r" + std::to_string(dpi) + " -dTextAlphaBits=4 -dGraphicsAlphaBits=4 -sOutputFile=" +
                                     stream + "-%d.pgm " + stream + ".pdf");
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out + shown.err, "") << "Ghostscript found fault with the PDF";
    EXPECT_FALSE(dir.exists(stream + "-" + std::to_string(pages + 1) + ".pgm"));
    for (int page = 1; page <= pages; ++page) {
      const auto png = bvtest::read_grey_page(dir / (stream + "-" + std::to_string(page) + ".png"));
      const auto pdf = bvtest::read_grey_page(dir / (stream + "-" + std::to_string(page) + ".pgm"));
      ASSERT_TRUE(png && pdf) << "page " << page;
      ASSERT_EQ(pdf->width, png->width);
      ASSERT_EQ(pdf->height, png->height);
      // Blocks of 1/50 inch: the two drawings differ only in how they
      // anti-alias edges.
      const double overlap = bvtest::ink_overlap(bvtest::ink_of(*png, dpi / 50), bvtest::ink_of(*pdf, dpi / 50));
      EXPECT_GE(overlap, 0.95) << "page " << page;
      char line[64];
      std::snprintf(line, sizeof line, " %.3f", overlap);
      figures += line;
    }
  }
  RecordProperty("figures", figures);
}

}  // namespace
