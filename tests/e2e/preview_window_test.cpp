// The window path: bvpreview under a virtual X server (Xvfb), its window
// captured (ImageMagick's import) and a key pressed in it (xdotool).
#include <gtest/gtest.h>

#include "tests/e2e/preview_fixture.h"

namespace {

// Starts Xvfb on a free display, runs bvpreview BOX there, waits until the
// window's picture is the --png image (page.png), presses Space in the window
// and reports how the program ended.
const char* kScript = R"sh(
set -u
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>display.txt 2>xvfb.log &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for i in $(seq 400); do [ -s display.txt ] && break; sleep 0.05; done
export DISPLAY=:$(cat display.txt)
# The X and D-Bus libraries that SDL loads keep memory to the end, and their
# frames cannot be unwound cheaply: no leak report for this process (the PNG
# tests run the same drawing code with it).
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$BVPREVIEW" box </dev/null 2>preview.err &
preview=$!
id=
for i in $(seq 400); do
  id=$(xdotool search --name '^bvpreview: BOX.FRM - Esc closes, any key once drawn$' 2>/dev/null | head -1)
  [ -n "$id" ] && break
  sleep 0.05
done
[ -n "$id" ] && echo "window open"
for i in $(seq 200); do
  import -window "$id" window.png 2>/dev/null &&
    [ "$(compare -metric AE window.png page.png null: 2>&1)" = 0 ] && { echo "picture matches"; break; }
  sleep 0.05
done
kill -0 $preview 2>/dev/null && echo "waits for a key"
xdotool mousemove --window "$id" 20 20 windowfocus --sync "$id" key space
for i in $(seq 200); do kill -0 $preview 2>/dev/null || break; sleep 0.05; done
kill -0 $preview 2>/dev/null && { echo "still running"; kill $preview; }
wait $preview
echo "status $?"
)sh";

bool have(const char* tool) {
  bvtest::RunOptions o;
  return bvtest::run_program("/bin/sh", {"-c", std::string("command -v ") + tool}, o).status == 0;
}

TEST(PreviewWindow, ShowsThePngPictureAndEndsOnAKeyInTheWindow) {
  for (const char* tool : {"Xvfb", "xdotool", "import", "compare"})
    if (!have(tool)) GTEST_SKIP() << tool << " is missing (./run installs it)";
  bvtest::PreviewFolder f;
  auto png = f.run({"BOX", "--png", "page.png"});
  ASSERT_EQ(png.status, 0) << png.err;

  bvtest::RunOptions o;
  o.cwd = f.dir.path();
  o.env = {{"BVPREVIEW", BVPREVIEW_PATH}};
  auto r = bvtest::run_program("/bin/sh", {"-c", kScript}, o);
  EXPECT_EQ(r.out, "window open\npicture matches\nwaits for a key\nstatus 0\n") << r.err << f.dir.read("preview.err");
  // The same comparison as every other image test, on the captured window.
  EXPECT_EQ(bvtest::image_difference(f.dir.read("page.png"), f.dir.read("window.png")), "");
  EXPECT_EQ(f.dir.read("preview.err"), "");
}

}  // namespace
