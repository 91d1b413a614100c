/*
 * Checks the settings file FORM.CFG and the colour file FORM.VID, both lists of items read in
 * order with line breaks counting like commas. Loading unpacks the option byte into separate
 * values, and saving packs them again and writes one line. Parsing from memory has to agree with
 * loading from a drive.
 */
#include "common/settings.h"

#include <gtest/gtest.h>

#include "host/machine.h"
#include "tests/support/test_support.h"

namespace bv {
namespace {

class SettingsFiles : public ::testing::Test {
 protected:
  bvtest::TempDir dir;
  host::TestMachine tm = host::make_test_machine(dir.path(), dir.path());
  host::Drives& drives = tm.machine->drives();
};

TEST_F(SettingsFiles, DefaultsWhenMissingAndTheDefaultsLine) {
  Settings s = load_settings(drives);
  EXPECT_EQ(s.data_path, ".");
  EXPECT_EQ(s.driver_file, "FX.DRV");
  EXPECT_EQ(s.output_device, "LPT1");
  EXPECT_EQ(s.carriage_width, 79);
  EXPECT_EQ(s.copies, 1);
  EXPECT_EQ(s.option_byte, 1);
  EXPECT_EQ(s.font_number, 1);
  EXPECT_FALSE(dir.exists("FORM.CFG"));  // not created by loading
  save_settings(drives, s);
  // Saving writes ten items: three texts, carriage width, copies, option byte, feature byte and
  // three reserved values.
  EXPECT_EQ(dir.read("FORM.CFG"), "\".\",\"FX.DRV\",\"LPT1\",79,1,1,0,0,0,0\r\n");
}

TEST_F(SettingsFiles, OptionByteUnpacksAndPacks) {
  dir.write("FORM.CFG", "\".\",\"FX.DRV\",\"LPT1\",79,1,375,0,0,0,0\r\n");
  Settings s = load_settings(drives);
  // 375 is 177h, so its low byte 77h gives font 7 and, with bit 7 clear, no landscape. Saving
  // writes back that low byte, 119.
  EXPECT_EQ(s.font_number, 7);
  EXPECT_EQ(s.no_snow, 1);
  EXPECT_EQ(s.landscape, 0);
  save_settings(drives, s);
  EXPECT_EQ(dir.read("FORM.CFG"), "\".\",\"FX.DRV\",\"LPT1\",79,1,119,0,0,0,0\r\n");

  dir.write("FORM.CFG", "\".\",\"FX.DRV\",\"LPT1\",79,1,147,0,0,0,0\r\n");  // 0x93
  s = load_settings(drives);
  EXPECT_EQ(s.landscape, 1);
  EXPECT_EQ(s.no_snow, 1);
  EXPECT_EQ(s.font_number, 3);
  s.landscape = 0;
  // Clearing landscape alone leaves the option byte as loaded; packing moves the flag into bit 7,
  // so 93h becomes 13h.
  s = packed_settings(s);
  save_settings(drives, s);
  EXPECT_EQ(s.option_byte, 0x13);
}

TEST_F(SettingsFiles, ItemsOverTwoLinesAndQuotedCommas) {
  dir.write("FORM.CFG", "\"C:\\DATA,OLD\",\"LJ.DRV\",\"OUT.PRN\",132,3\r\n1,165,-2,7,9\r\n");
  Settings s = load_settings(drives);
  EXPECT_EQ(s.data_path, "C:\\DATA,OLD");
  EXPECT_EQ(s.driver_file, "LJ.DRV");
  EXPECT_EQ(s.output_device, "OUT.PRN");
  EXPECT_EQ(s.carriage_width, 132);
  EXPECT_EQ(s.copies, 3);
  EXPECT_EQ(s.feature_byte, 165);
  EXPECT_EQ(s.reserved, (std::array<int, 3>{-2, 7, 9}));
  save_settings(drives, s);  // feature byte, copies and reserved values survive
  EXPECT_EQ(dir.read("FORM.CFG"), "\"C:\\DATA,OLD\",\"LJ.DRV\",\"OUT.PRN\",132,3,1,165,-2,7,9\r\n");
}

TEST_F(SettingsFiles, ShortFileKeepsInitialValues) {
  dir.write("FORM.CFG", "\"X\",\"Y.DRV\"\r\n");
  Settings s = load_settings(drives);
  EXPECT_EQ(s.data_path, "X");
  EXPECT_EQ(s.driver_file, "Y.DRV");
  // The defaults apply to a missing file. Items that a short file lacks stay empty or 0, not LPT1
  // and 79.
  EXPECT_EQ(s.output_device, "");
  EXPECT_EQ(s.carriage_width, 0);
  EXPECT_EQ(s.option_byte, 0);
}

TEST_F(SettingsFiles, ScreenColours) {
  ScreenColours c;
  EXPECT_FALSE(load_screen_colours(drives, c));
  dir.write("FORM.VID", "0,7,0,3,15,1\r\n14,4,15,1,14,3\r\n");
  ASSERT_TRUE(load_screen_colours(drives, c));
  EXPECT_EQ(c.foreground(Role::DrawingArea), 0);
  EXPECT_EQ(c.background(Role::DrawingArea), 7);
  EXPECT_EQ(c.foreground(Role::StatusLine), 15);
  EXPECT_EQ(c.background(Role::StatusLine), 1);
  EXPECT_EQ(c.background(Role::FileDirectory), 3);
  save_screen_colours(drives, c);
  EXPECT_EQ(dir.read("FORM.VID"), "0,7,0,3,15,1\r\n14,4,15,1,14,3\r\n");
  dir.write("FORM.VID", "1,2,3\r\n");
  ASSERT_TRUE(load_screen_colours(drives, c));
  // The object still held the twelve earlier colours, so loading must reset the nine that the
  // short file lacks to 0.
  EXPECT_EQ(c.values, (std::array<int, 12>{1, 2, 3}));
}

// The settings files held in memory read as the files do.
TEST_F(SettingsFiles, ParsedFromBytesAsFromTheFile) {
  const Bytes files[] = {
      "\"C:\\DATA,OLD\",\"LJ.DRV\",\"OUT.PRN\",132,3,375,165,-2,7,9\r\n",
      "\"X\",\"Y.DRV\"\r\n",
      "\"D\",\"FX.DRV\",\"OUT.PRN\",80,2\r\n147,5,1,2,3\r\n",
  };
  for (const Bytes& file : files) {
    dir.write("FORM.CFG", file);
    const Settings a = load_settings(drives), b = parse_settings(file);
    // Comparing the written lines covers the ten items; the values unpacked from the option byte
    // do not appear there and are compared separately.
    EXPECT_EQ(settings_line(a), settings_line(b)) << file;
    EXPECT_EQ(a.landscape, b.landscape);
    EXPECT_EQ(a.font_number, b.font_number);
  }
  // settings_line writes the option byte as held, so 375 survives here, whereas save_settings
  // packs first and would write 119.
  EXPECT_EQ(settings_line(parse_settings(files[0])), files[0]) << "read and written back unpacked as it was";

  for (const Bytes& file : {Bytes("0,7,0,3,15,1\r\n14,4,15,1,14,3\r\n"), Bytes("1,2,3\r\n")}) {
    dir.write("FORM.VID", file);
    ScreenColours c;
    ASSERT_TRUE(load_screen_colours(drives, c));
    EXPECT_EQ(c.values, parse_screen_colours(file).values);
  }
}

}  // namespace
}  // namespace bv
