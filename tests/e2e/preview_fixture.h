/*
 * Builds a temporary folder with settings, a driver and a small box form, runs bvpreview inside
 * it, and compares PNG images by their decoded pixels. A test may change the folder's files
 * between construction and run, then reads the image back through dir. The comparison takes the
 * contents of both files, not their paths, so a stored image and a fresh one are handled alike.
 */
#pragma once
// The fixture form of the preview's end-to-end tests, the folder it runs in,
// and pixel-for-pixel comparison of PNG files.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/png_reader.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace bvtest {

// The fixture of preview_expected/draw_expected.py.
inline const std::vector<std::string> kBoxForm = {
    "\xDA\xC4\xC4\xC4\xC4\xBF",
    "\xB3" "Ab \xB1\xB3",
    "\xC0\xC4\xC1\xC4\xC4\xD9",
    "\x07 \x01" "Xy",
};

// The options test has a WIDE.DRV with each of these sizes doubled (30 to 60, 100 to 200) and
// needs its page to differ from this one's.
inline std::string test_driver() {
  return bvtest::DriverBuilder().description("Test").kind(3).widths(4, 30).line_height(4, 50).widths(1, 60)
      .line_height(1, 100).bytes();
}

struct PreviewFolder {
  // 0x81 is the default 1 with the bit 0x80 added, which turns the page to landscape.
  explicit PreviewFolder(int option_byte = 1) {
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
inline std::string image_difference(const std::string& expected_png, const std::string& actual_png) {
  auto e = bvtest::decode_png(expected_png);
  auto a = bvtest::decode_png(actual_png);
  if (!e || !a) return "not a PNG";
  // Sizes must agree before the loops, which use the expected image's bounds to read both.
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

inline std::string expected_image(const std::string& name) {
  return bvtest::read_file(std::filesystem::path(BV_SOURCE_DIR) / "tests/e2e/preview_expected" / name);
}

}  // namespace bvtest
