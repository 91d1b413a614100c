// The demo files in examples/demo are what bvform makes of their readable
// sources in examples/demo-src, and the files there that are no source (a
// file a window includes) as they are.
#include <gtest/gtest.h>

#include <set>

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

}  // namespace
