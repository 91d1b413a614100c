// bvpreview run as a user runs it, with --png: the page compared pixel for
// pixel with images drawn independently (preview_expected/draw_expected.py),
// and every way the program ends.
#include <gtest/gtest.h>

#include "host/png_file.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace {

using bvtest::TempDir;

// The fixture of preview_expected/draw_expected.py.
const std::vector<std::string> kBoxForm = {
    "\xDA\xC4\xC4\xC4\xC4\xBF",
    "\xB3" "Ab \xB1\xB3",
    "\xC0\xC4\xC1\xC4\xC4\xD9",
    "\x07 \x01" "Xy",
};

std::string test_driver() {
  return bvtest::DriverBuilder().description("Test").kind(3).widths(4, 30).line_height(4, 50).widths(1, 60)
      .line_height(1, 100).bytes();
}

struct Folder {
  explicit Folder(int option_byte = 1) {
    dir.write("FORM.CFG", bvtest::cfg_line(".", "TEST.DRV", "LPT1", 79, 1, option_byte));
    dir.write("TEST.DRV", test_driver());
    dir.write("BOX.FRM", bvtest::form_file(kBoxForm));
  }
  bvtest::RunResult run(const std::vector<std::string>& args, std::map<std::string, std::string> env = {},
                        const std::string& keys = "") {
    bvtest::RunOptions o;
    o.cwd = dir.path();
    o.env = std::move(env);
    o.stdin_bytes = keys;
    return bvtest::run_program(BVPREVIEW_PATH, args, o);
  }
  TempDir dir;
};

// Empty when the two PNG files hold the same pixels.
std::string image_difference(const std::string& expected_png, const std::string& actual_png) {
  auto e = host::decode_png(expected_png);
  auto a = host::decode_png(actual_png);
  if (!e || !a) return "not a PNG";
  if (e->width != a->width || e->height != a->height)
    return "size " + std::to_string(a->width) + " x " + std::to_string(a->height) + ", expected " +
           std::to_string(e->width) + " x " + std::to_string(e->height);
  long differing = 0;
  std::string first;
  for (int y = 0; y < e->height; ++y)
    for (int x = 0; x < e->width; ++x)
      if (!(e->at(x, y) == a->at(x, y)) && differing++ == 0)
        first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return differing == 0 ? "" : std::to_string(differing) + " pixels differ," + first;
}

std::string expected_image(const std::string& name) {
  return bvtest::read_file(std::filesystem::path(BV_SOURCE_DIR) / "tests/e2e/preview_expected" / name);
}

TEST(PreviewPng, PagesInEachModeMatchTheImagesDrawnByHand) {
  struct Case {
    const char* adapter;
    int option_byte;
    const char* image;
  };
  for (const Case& c : {Case{"VGA", 1, "box_vga_portrait.png"}, Case{"EGA", 0x81, "box_ega_landscape.png"},
                        Case{"CGA", 1, "box_cga_portrait.png"}}) {
    Folder f(c.option_byte);
    auto r = f.run({"box", "--png", "page.png"}, {{"BV_ADAPTER", c.adapter}});
    EXPECT_EQ(r.status, 0) << c.adapter << ": " << r.err;
    EXPECT_EQ(r.err, "") << c.adapter;
    ASSERT_TRUE(f.dir.exists("page.png")) << c.adapter;
    EXPECT_EQ(image_difference(expected_image(c.image), f.dir.read("page.png")), "") << c.adapter;
  }
}

TEST(PreviewPng, TheDataDirectoryHoldsTheFormAndTheStartupDirectoryThePng) {
  Folder f;
  f.dir.write("FORM.CFG", bvtest::cfg_line("FORMS", "TEST.DRV", "LPT1"));
  f.dir.write("FORMS/BOX.FRM", bvtest::form_file(kBoxForm));
  std::filesystem::remove(f.dir / "BOX.FRM");
  // A DOS switch after the name is ignored with everything after it.
  auto r = f.run({"BOX", "/P", "ignored", "--png", "page.png"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(image_difference(expected_image("box_vga_portrait.png"), f.dir.read("page.png")), "");
  EXPECT_FALSE(f.dir.exists("FORMS/page.png"));
  // A name with a directory is used as it stands, the current directory left alone.
  r = f.run({"forms/box.frm", "--png", "path.png"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(image_difference(expected_image("box_vga_portrait.png"), f.dir.read("path.png")), "");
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
    Folder f;
    auto r = f.run(c.args, c.env);
    EXPECT_EQ(r.status, 1) << c.label;
    EXPECT_EQ(r.err, c.message) << c.label;
    EXPECT_FALSE(f.dir.exists("page.png")) << c.label;
  }
  Folder f;
  std::filesystem::remove(f.dir / "TEST.DRV");
  auto r = f.run({"BOX", "--png", "page.png"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "[305] File TEST.DRV Not Found - cannot continue\n");
  EXPECT_FALSE(f.dir.exists("page.png"));
}

TEST(PreviewPng, AnImageThatCannotBeWrittenIsReported) {
  Folder f;
  auto r = f.run({"BOX", "--png", "no/such/folder/page.png"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot write " + (f.dir / "no/such/folder/page.png").string()), std::string::npos) << r.err;
  EXPECT_FALSE(f.dir.exists("no"));
}

TEST(PreviewPng, EmptyPagesForAMissingPlainTextFormOrDataDirectory) {
  Folder f;
  f.dir.write("NOTE.TXT", "\xDA\xC4\xBF\r\n");
  auto r = f.run({"NOTE.TXT", "--png", "note.png"});
  EXPECT_EQ(r.status, 0) << r.err;
  auto note = host::decode_png(f.dir.read("note.png"));
  ASSERT_TRUE(note);
  EXPECT_EQ(note->at(15 + 2, 19 - 4), (host::Rgb{0, 0, 0})) << "the plain-text form's first corner";

  for (const auto& [cfg, name] : {std::pair{bvtest::cfg_line(".", "TEST.DRV", "LPT1"), "MISSING.TXT"},
                                  std::pair{bvtest::cfg_line("NOWHERE", "TEST.DRV", "LPT1"), "BOX"}}) {
    f.dir.write("FORM.CFG", cfg);
    r = f.run({name, "--png", "empty.png"});
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    auto empty = host::decode_png(f.dir.read("empty.png"));
    ASSERT_TRUE(empty);
    long black_on_paper = 0;
    for (int y = 1; y <= 480 - 1; ++y)
      for (int x = 1; x <= 371; ++x) black_on_paper += empty->at(x, y) == host::Rgb{0, 0, 0};
    EXPECT_EQ(black_on_paper, 0) << name;
    EXPECT_EQ(empty->at(372, 10), (host::Rgb{0, 0, 0})) << "beside the paper";
  }
}

}  // namespace
