// The demo files in examples/demo are what bvform makes of their readable
// sources in examples/demo-src, and the files there that are no source (a
// file a window includes) as they are; the README's pictures in docs/ are
// what ./run demo draws now.
#include <gtest/gtest.h>

#include <set>

#include "tests/e2e/render_page_compare.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

TEST(DemoFiles, MatchTheirSources) {
  bvtest::TempDir dir;
  bvtest::RunOptions o;
  for (const auto& source : fs::directory_iterator(BV_SOURCE_DIR "/examples/demo-src")) {
    if (source.path().extension() != ".txt") {
      fs::copy_file(source.path(), dir / source.path().filename());
      continue;
    }
    auto r = bvtest::run_program(BVFORM_PATH, {"build", source.path().string(), dir.path().string()}, o);
    ASSERT_EQ(r.status, 0) << source.path() << ": " << r.err;
  }
  std::set<std::string> made, checked_in;
  for (const auto& entry : fs::directory_iterator(dir.path())) made.insert(entry.path().filename().string());
  for (const auto& entry : fs::directory_iterator(BV_SOURCE_DIR "/examples/demo"))
    checked_in.insert(entry.path().filename().string());
  EXPECT_EQ(made, checked_in);
  for (const std::string& name : made)
    EXPECT_BYTES_EQ(bvtest::read_file(fs::path(BV_SOURCE_DIR "/examples/demo") / name), bvtest::read_file(dir / name))
        << name << ": build each of examples/demo-src with bvform into examples/demo and commit";
}

// examples/run-demo, as ./run demo starts it, with the programs of this build.
TEST(DemoFiles, TheReadmePicturesAreWhatTheDemoDraws) {
  bvtest::TempDir out;
  bvtest::RunOptions o;
  o.timeout_s = 120;
  auto demo = bvtest::run_program(BV_SOURCE_DIR "/examples/run-demo",
                                  {fs::path(BVPRINT_PATH).parent_path().string(), BV_SOURCE_DIR "/examples/demo",
                                   (out / "demo-out").string()},
                                  o);
  ASSERT_EQ(demo.status, 0) << demo.err;
  const std::pair<const char*, const char*> pictures[] = {
      {"demo-preview.png", "DEMO.png"}, {"demo-laser.png", "DEMO-LASER-1.png"}, {"demo-dot-matrix.png", "DEMO-FX-1.png"}};
  for (const auto& [picture, drawn] : pictures)
    EXPECT_EQ(bvtest::compare_pages(fs::path(BV_SOURCE_DIR) / "docs" / picture, out / "demo-out" / drawn), "")
        << "docs/" << picture << ": copy build/demo-out/" << drawn << " from ./run demo into docs/ and commit";
}

}  // namespace
