/*
 * Checks that a failed save of the settings or the colours is told on the bottom screen row, with
 * one key wait, and that a good save stays silent. The fixture gets its failure by entering a
 * folder and then deleting it, so both saves return false with "Path Not Found". The message text
 * is also tested alone for several error codes, and good saves are compared byte for byte with the
 * files they write.
 */
#include "config/reported_save.h"

#include <gtest/gtest.h>

#include "tests/config/config_fixture.h"

namespace bv::config {
namespace {

// The folder the program runs in is removed under it.
struct VanishedFolder : testing::Test {
  VanishedFolder()
      : tm(host::make_test_machine(root.path(), root / "WORK")),
        parts(dialog_parts_of(*tm.machine, c.menu_screen, c.settings.no_snow)),
        saves(saves_of(tm.machine->drives(), parts, c.colours)) {
    std::filesystem::create_directory(root / "WORK");
    tm.machine->drives().change_directory("\\WORK");
    c.settings = load_settings(tm.machine->drives());
    c.settings.carriage_width = 132;
    c.colours.values = {0, 7, 0, 3, 15, 1, 14, 4, 15, 1, 14, 3};
    // Removed last, since the directory change and the load above run while the folder still
    // exists.
    std::filesystem::remove_all(root / "WORK");
    // Two keys are queued, so a second wait would find one and show up in the waits() count.
    tm.keys->push({'x', 0});
    tm.keys->push({'y', 0});
  }
  std::string prompt_row() const {
    std::string s;
    for (int col = 0; col < 80; ++col) s += static_cast<char>(tm.machine->screen().char_at(0, 24, col));
    return s;
  }
  // Members are built in this order: tm needs root's path, parts needs tm and c, and saves needs
  // parts.
  bvtest::TempDir root;
  host::TestMachine tm;
  bvtest::RunState c;
  DialogParts parts;
  Saves saves;
};

TEST_F(VanishedFolder, FailedSettingsSaveIsReportedWithBeepAndKeyWait) {
  EXPECT_FALSE(saves.settings(c.settings));
  const Bytes text = "\xAE\xAE\xAE FORM.CFG Not Saved - Path Not Found \xAF\xAF\xAF  [any key to continue]";
  // The text is 66 characters, so 13 blanks pad it to 79 and column 80 stays blank.
  EXPECT_EQ(prompt_row(), text + blanks(79 - static_cast<long>(text.size())) + " ");
  // Foreground 15 on background 1, a pair set in the fixture's colours.
  EXPECT_EQ(tm.machine->screen().attr_at(0, 24, 0), 0x1F);
  ASSERT_EQ(tm.tones->played.size(), 1u);
  EXPECT_TRUE(bvtest::is_beep_pattern(tm.tones->played[0]));
  EXPECT_EQ(tm.keys->waits(), 1) << "one key was awaited";
  EXPECT_EQ(c.settings.carriage_width, 132) << "the value stays as the user set it";
  EXPECT_EQ(tm.machine->announcements().back(), text);
}

TEST_F(VanishedFolder, FailedColourSaveIsReported) {
  EXPECT_FALSE(saves.colours(c.colours));
  EXPECT_EQ(prompt_row().substr(0, 43), "\xAE\xAE\xAE FORM.VID Not Saved - Path Not Found \xAF\xAF\xAF");
  EXPECT_EQ(tm.keys->waits(), 1);
  EXPECT_EQ(c.colours.foreground(Role::StatusLine), 15);
}

TEST(FailedSaveText, NamesTheReason) {
  EXPECT_EQ(failed_save_text("FORM.CFG", host::rt::kDiskFull), "\xAE\xAE\xAE FORM.CFG Not Saved - Disk Full \xAF\xAF\xAF  [any key to continue]");
  EXPECT_EQ(failed_save_text("FORM.VID", host::rt::kPathFileAccess).substr(4, 34), "FORM.VID Not Saved - Access Denied");
  // Offset 25 is where the reason starts: 4 for the marks and blank, 8 for the name, 13 for " Not
  // Saved - ".
  EXPECT_EQ(failed_save_text("FORM.CFG", 70).substr(25, 13), "Disk Error 70");
  EXPECT_LE(failed_save_text("FORM.CFG", host::rt::kDiskNotReady).size(), 79u);
}

TEST(ReportedSave, AGoodSaveSaysNothing) {
  bvtest::ConfigFixture f;
  EXPECT_TRUE(f.saves.settings(f.c.settings));
  EXPECT_TRUE(f.saves.colours(f.c.colours));
  EXPECT_EQ(f.dir.read("FORM.CFG"), "\".\",\"FX.DRV\",\"LPT1\",79,1,1,0,0,0,0\r\n");
  EXPECT_EQ(f.dir.read("FORM.VID"), "0,7,0,3,15,1\r\n14,4,15,1,14,3\r\n");
  EXPECT_EQ(f.tone_sequences(), 0u);
  EXPECT_TRUE(f.waits.empty());
}

}  // namespace
}  // namespace bv::config
