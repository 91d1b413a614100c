#include "config/menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

#include "host/runtime_error.h"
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

// A file or device error that escapes a dialog gives the dialog up and
// brings the menu back; a fault of the program goes on.
TEST(Menu, OnlyAHostRuntimeErrorIsSkipped) {
  struct Case {
    const char* label;
    std::function<void()> fault;
    bool skipped;
  };
  const std::vector<Case> cases = {
      {"a file error", [] { throw host::RuntimeError(host::rt::kDiskNotReady); }, true},
      {"an entry outside a table", [] { throw std::out_of_range("table entry"); }, false},
      {"a broken rule", [] { throw std::logic_error("rule"); }, false},
      {"memory", [] { throw std::bad_alloc(); }, false},
  };
  for (const Case& c : cases) {
    bvtest::ConfigFixture f;
    host::TextScreen& screen = f.m().screen();
    screen.put(0, 0, 0, 'M', 0x1F);
    save_menu_screen(screen, f.c.menu_screen);
    const auto dialog = [&] {
      screen.put(0, 0, 0, 'D', 0x4E);
      c.fault();
    };
    if (c.skipped) {
      EXPECT_NO_THROW(run_dialog_guarded(dialog, f.parts.screen)) << c.label;
      EXPECT_EQ(f.text_at(1, 1, 1), "M") << c.label << ": the menu screen is back";
    } else {
      EXPECT_ANY_THROW(run_dialog_guarded(dialog, f.parts.screen)) << c.label;
    }
  }
}

// The whole run with a fault injected into the wait of dialog 6: a file
// error gives the dialog up and the menu goes on (the next 6 saves a width);
// a fault of the program ends the run with a line on standard error.
TEST(Menu, AFaultOfTheProgramEndsTheRunWithAMessage) {
  struct Case {
    const char* label;
    std::function<void()> fault;
    int status;
    std::string said;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"a file error", [] { throw host::RuntimeError(host::rt::kDiskNotReady); }, 0, "", true},
      {"a fault", [] { throw std::out_of_range("table entry"); }, kProgramFaultStatus,
       "bvconfig: ended by a fault of the program (table entry)\n", false},
  };
  for (const Case& c : cases) {
    bvtest::ConfigFixture f;
    f.dir.write("FORM.VID", bvtest::colour_vid());
    int waits = 0;
    f.m().set_before_wait([&] {
      if (++waits == 2) c.fault();
    });
    f.type("663");
    testing::internal::CaptureStderr();
    const int status = run_and_finish(f.m());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said) << c.label;
    EXPECT_EQ(status, c.status) << c.label;
    EXPECT_EQ(f.dir.exists("FORM.CFG"), c.saved) << c.label;
    EXPECT_EQ(f.tm.keys->exhausted(), c.saved) << c.label << ": the keys after the fault are read or left";
  }
}

}  // namespace
}  // namespace bv::config
