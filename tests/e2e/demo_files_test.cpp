// The demo files in examples/demo are what the generator makes of their
// readable sources in examples/demo-src.
#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

TEST(DemoFiles, MatchTheirSources) {
  bvtest::TempDir dir;
  bvtest::RunOptions o;
  auto r = bvtest::run_program(MAKE_DEMO_PATH, {BV_SOURCE_DIR "/examples/demo-src", dir.path().string()}, o);
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    std::string name = entry.path().filename().string();
    EXPECT_BYTES_EQ(bvtest::read_file(std::filesystem::path(BV_SOURCE_DIR "/examples/demo") / name),
                    bvtest::read_file(entry.path()))
        << name << ": run make_demo examples/demo-src examples/demo and commit";
  }
}

}  // namespace
