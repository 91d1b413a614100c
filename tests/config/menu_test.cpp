#include "config/menu.h"

#include <gtest/gtest.h>

#include "tests/config/config_fixture.h"
#include "tests/support/fixtures.h"

namespace bv::config {
namespace {

TEST(Menu, DrawnOverWhatTheCallerLeftOnTheScreen) {
  bvtest::ConfigFixture f;
  f.dir.write("FORM.VID", bvtest::colour_vid());
  host::TextScreen& s = f.m().screen();
  for (int r = 0; r < 25; ++r)
    for (int col = 0; col < 80; ++col) s.put(0, r, col, 'x', 0x4E);
  f.type("9\x1b");
  EXPECT_EQ(run_config_program(f.m()), 0);
  EXPECT_EQ(f.text_at(1, 1, 36), "\xDA" + Bytes(32, '\xC4') + "\xBFxx");
  EXPECT_EQ(f.attr(1, 35), 0x4E);
  EXPECT_EQ(f.row(13), Bytes(80, 'x'));
  EXPECT_EQ(f.row(25), Bytes(79, ' ') + "x");
  EXPECT_EQ(f.attr(25, 80), 0x4E);
  EXPECT_TRUE(f.tm.keys->exhausted());
}

TEST(Menu, MissingFormVidBeepsAndEnds) {
  bvtest::ConfigFixture f;
  f.type("1");
  EXPECT_EQ(run_config_program(f.m()), 1);
  EXPECT_EQ(f.text_at(1, 1, 56), "Configuration File FORM.VID Not Found - cannot continue ");
  EXPECT_EQ(f.cursor_row(), 2);
  ASSERT_EQ(f.tone_sequences(), 1u);
  EXPECT_TRUE(bvtest::is_beep_pattern(f.tm.tones->played[0]));
  EXPECT_FALSE(f.tm.keys->exhausted()) << "no key is read";
}

}  // namespace
}  // namespace bv::config
