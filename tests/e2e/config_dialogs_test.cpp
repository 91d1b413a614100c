// bvconfig's screen type, data directory, output device and carriage width
// dialogs, and the report of a save that failed, run as a user runs them.
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/e2e/config_fixture.h"

namespace {

using bvtest::ConfigFolder;
using bvtest::row_of;

// Walks through the dialogs behind menu keys 1, 3, 4 and 6 and checks the settings file that a
// choice writes or leaves alone. The first digit in a key string opens a dialog and what follows
// answers it, so "63" stores width 132. Tests run in fresh temporary folders, and comparing the
// last snapshot's rows with the first shows that the menu came back. The closing tests make saves
// and reads fail, by a folder in a file's place, injected faults or withdrawn permissions, and
// expect the program to carry on.
std::string cfg_with_path(const std::string& path) { return bvtest::cfg_line(path, "FX.DRV", "LPT1"); }

TEST(ConfigScreenType, PresetsAndTypes2And3WriteTheSameFile) {
  struct Case {
    const char* key;
    const char* vid;
  };
  for (const Case& c : std::initializer_list<Case>{{"1", "7,0,0,7,0,7\r\n0,7,7,0,7,0\r\n"},
                                                   {"2", "7,0,14,3,0,7\r\n14,5,0,5,7,0\r\n"},
                                                   {"3", "7,0,14,3,0,7\r\n14,5,0,5,7,0\r\n"},
                                                   {"4", "0,7,0,3,15,1\r\n14,4,15,1,14,3\r\n"}}) {
    ConfigFolder f;
    // Colours that no preset uses, so the comparison can only succeed if the file was really
    // rewritten.
    f.dir.write("FORM.VID", "1,1,1,1,1,1\r\n1,1,1,1,1,1\r\n");
    auto r = f.run(std::string("1") + c.key);
    EXPECT_EQ(f.dir.read("FORM.VID"), c.vid) << c.key;
    EXPECT_FALSE(f.dir.exists("FORM.CFG")) << c.key;
  }
}

TEST(ConfigScreenType, TheBoxAndTheNextDialogsColours) {
  ConfigFolder f;
  // The first 1 opens the dialog, the second picks the monochrome preset; 6 then opens a dialog
  // that must already use it.
  auto r = f.run("11" "6");
  const bvtest::Snapshot* box = r.first_with(25, "Choose Monitor Type => ");
  ASSERT_NE(box, nullptr);
  // Over the menu, from column 15.
  EXPECT_EQ(bvtest::from_column(row_of(*box, 8), 15), "┌────────────────────────────┐" + std::string(36, ' '));
  EXPECT_EQ(bvtest::from_column(row_of(*box, 10), 15), "│  │     Screen Type      │  │" + std::string(36, ' '));
  EXPECT_EQ(bvtest::from_column(row_of(*box, 13), 15), "│    2 - CGA Black & White   │" + std::string(36, ' '));
  EXPECT_EQ(bvtest::from_column(row_of(*box, 16), 15), "└────────────────────────────┘" + std::string(36, ' '));
  // Columns 14 to 45: one column of the menu in 1F, the 30 of the box, and one beyond the menu,
  // which is 34 columns wide, in 07.
  EXPECT_EQ(bvtest::attrs_of(*box, 8, 14, 45), "1F" + bvtest::repeat("4E", 30) + "07") << "role 4: yellow on red";
  const bvtest::Snapshot* width = r.first_with(25, "Choose Carriage Width => ");
  ASSERT_NE(width, nullptr);
  EXPECT_EQ(bvtest::attrs_of(*width, 8, 15, 15), "70") << "the monochrome preset from now on";
  EXPECT_EQ(bvtest::attrs_of(*width, 25, 1, 1), "70");
  EXPECT_EQ(bvtest::attrs_of(*width, 1, 1, 1), "1F") << "the restored menu keeps the old colours";
}

TEST(ConfigDataPath, DotBareDriveEmptiedFieldAndFolders) {
  // Declared outside the loop so that the folder standing for drive B: exists for as long as the
  // cases run.
  bvtest::TempDir drive_b;
  struct Case {
    const char* label;
    std::string stored;
    std::string keys;
    std::map<std::string, std::string> env;
    std::string saved;  // item 1 of the FORM.CFG written, empty when none is
  };
  // Typing replaces the stored dot, so "B:" is what Enter submits; only the bare drive is changed
  // before saving, to "B:\".
  const std::vector<Case> cases = {
      {"the dot stays", ".", "3\r", {}, "."},
      {"a bare drive gets its root", ".", "3B:\r", {{"BV_DRIVE_B", drive_b.path().string()}}, "B:\\"},
      {"an emptied field is the dot", "FORMS", "3" + bvtest::kCtrlEndKey + "\r", {}, "."},
      {"a folder found without regard to case", ".", "3FORMS\r", {}, "FORMS"},
      {"a folder on the root", ".", "3\\\r", {}, "\\"},
  };
  for (const Case& c : cases) {
    ConfigFolder f;
    // Created in lower case while the keys say FORMS; the path is saved as typed, not as the
    // folder is spelled on disk.
    std::filesystem::create_directory(f.dir / "forms");
    f.dir.write("FORM.CFG", cfg_with_path(c.stored));
    auto r = f.run(c.keys, c.env);
    EXPECT_EQ(f.dir.read("FORM.CFG"), cfg_with_path(c.saved)) << c.label;
    EXPECT_EQ(r.last().rows, r.shots.front().rows) << c.label;
  }
}

TEST(ConfigDataPath, AMissingFolderIsRefusedAndTheOldPathStays) {
  // A name that does not exist, a drive for which no BV_DRIVE_B is given, and a file where a
  // folder is needed.
  for (const char* path : {"NOWHERE", "B:", "FORM.VID"}) {
    ConfigFolder f;
    auto r = f.run(std::string("3") + path + "\rx" + "6");
    const bvtest::Snapshot* refused = r.first_with(25, "  ««« Invalid Data Path »»»  ");
    ASSERT_NE(refused, nullptr) << path;
    EXPECT_EQ(bvtest::attrs_of(*refused, 25, 1, 1), "1F");
    EXPECT_FALSE(f.dir.exists("FORM.CFG")) << path;
    // The key after the message is only its answer; the 6 then opens dialog 6.
    EXPECT_NE(r.first_with(25, "Choose Carriage Width => "), nullptr) << path;
  }
}

TEST(ConfigDataPath, EditsOnThePromptLine) {
  ConfigFolder f;
  // There is no Enter: the input ends inside the dialog, so the last matching snapshot shows the
  // field as typed so far.
  auto r = f.run("3C:");
  const bvtest::Snapshot* s = r.last_with(25, "Enter Default Data Path => C: ");
  ASSERT_NE(s, nullptr);
  // The prompt and "C:" take 29 columns and the other 51 are blank, so nothing of the old path is
  // left behind.
  EXPECT_EQ(row_of(*s, 25), "Enter Default Data Path => C:" + std::string(51, ' '));
}

TEST(ConfigOutputDevice, OneParallelAndTwoSerialPorts) {
  ConfigFolder f;
  // BV_PORTS gives the number of parallel ports, then of serial ports: "1,2" makes LPT1, COM1 and
  // COM2, with Disk File as entry 4.
  auto r = f.run("4", {{"BV_PORTS", "1,2"}});
  const bvtest::Snapshot* s = r.first_with(1, "    Output Devices:");
  ASSERT_NE(s, nullptr);
  // One string per screen row from row 1; entry n stands on row n + 2.
  const std::vector<std::string> expected = {"    Output Devices:", "", "    1 - LPT1:", "    2 - COM1:",
                                             "    3 - COM2:", "    4 - Disk File", "", "",
                                             "Currently selected device is LPT1"};
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(row_of(*s, static_cast<int>(i + 1)), expected[i] + std::string(80 - expected[i].size(), ' ')) << i;
  EXPECT_EQ(bvtest::attrs_of(*s, 3, 1, 80), bvtest::repeat("3E", 80));
  EXPECT_EQ(bvtest::attrs_of(*s, 24, 1, 80), bvtest::repeat("3E", 80)) << "the whole screen is cleared";
  EXPECT_TRUE(bvtest::starts_with(row_of(*s, 25), "Choose Device for Output => "));

  struct Case {
    std::string keys;
    std::string device;
  };
  // The 4 opens the dialog and the next key picks an entry. In "452" the 5 is passed over and the
  // 2 still counts; in the last case Esc in the file name field keeps LPT1.
  for (const Case& c : std::vector<Case>{{"43", "COM2"},
                                         {"41", "LPT1"},
                                         {"452", "COM1"},  // 5 is no entry
                                         {"44OUT.PRN\r", "OUT.PRN"},
                                         {"44\x1b", "LPT1"}}) {
    ConfigFolder g;
    // Written beforehand so that the case left with Esc also has a file to compare.
    g.dir.write("FORM.CFG", bvtest::cfg_line(".", "FX.DRV", "LPT1"));
    auto run = g.run(c.keys, {{"BV_PORTS", "1,2"}});
    EXPECT_EQ(g.dir.read("FORM.CFG"), bvtest::cfg_line(".", "FX.DRV", c.device)) << c.keys;
    EXPECT_EQ(run.last().rows, run.shots.front().rows) << c.keys;
  }
}

TEST(ConfigOutputDevice, TheFileNameEditorStartsWithTheCurrentDevice) {
  ConfigFolder f;
  f.dir.write("FORM.CFG", bvtest::cfg_line(".", "FX.DRV", "REPORT.PRN"));
  // Without BV_PORTS the list has five ports, which makes Disk File entry 6.
  auto r = f.run("46");
  EXPECT_NE(r.last_with(25, "Enter Output File Name => REPORT.PRN "), nullptr);
}

TEST(ConfigOutputDevice, AtMostNineEntriesWithDiskFileLast) {
  struct Case {
    const char* ports;
    std::vector<std::string> entries;
  };
  // 3 and 7 ports would need eleven entries with Disk File; the list is cut to eight ports,
  // dropping COM6 and COM7, so that Disk File can be entry 9 and one digit still picks any entry.
  for (const Case& c : std::initializer_list<Case>{
           {"3,7",
            {"    1 - LPT1:", "    2 - LPT2:", "    3 - LPT3:", "    4 - COM1:", "    5 - COM2:", "    6 - COM3:",
             "    7 - COM4:", "    8 - COM5:", "    9 - Disk File"}},
           {"0,0", {"    1 - Disk File"}}}) {
    ConfigFolder f;
    auto r = f.run("4", {{"BV_PORTS", c.ports}});
    const bvtest::Snapshot* s = r.first_with(1, "    Output Devices:");
    ASSERT_NE(s, nullptr);
    for (std::size_t i = 0; i < c.entries.size(); ++i)
      EXPECT_TRUE(bvtest::starts_with(row_of(*s, static_cast<int>(i + 3)), c.entries[i] + "  ")) << c.ports << i;
    // The row below the last entry: row 12 after nine entries, row 4 after one.
    EXPECT_EQ(row_of(*s, static_cast<int>(c.entries.size() + 3)), std::string(80, ' '));
  }
  ConfigFolder f;
  // The field starts as LPT1 and typing overwrites without clearing the rest: N, U and L replace
  // L, P and T, and the 1 stays.
  auto r = f.run("49NUL\r", {{"BV_PORTS", "3,7"}});
  EXPECT_EQ(f.dir.read("FORM.CFG"), bvtest::cfg_line(".", "FX.DRV", "NUL1")) << "typed over LPT1";
}

TEST(ConfigCarriageWidth, KeysOneToFourAndTheCurrentWidth) {
  for (const auto& [key, width] : std::vector<std::pair<std::string, int>>{{"1", 79}, {"2", 80}, {"3", 132}, {"4", 170}}) {
    ConfigFolder f;
    f.dir.write("FORM.CFG", bvtest::cfg_line(".", "FX.DRV", "LPT1", 80));
    auto r = f.run("6" + key);
    EXPECT_EQ(f.dir.read("FORM.CFG"), bvtest::cfg_line(".", "FX.DRV", "LPT1", width)) << key;
  }
  struct Shown {
    int stored;
    const char* line;
  };
  // The number is set in three places: 79 and -5 are padded on the left, while 1000 does not fit
  // and is printed whole behind a % sign.
  for (const Shown& s : std::initializer_list<Shown>{{79, "Currently selected width is  79 columns."},
                                                      {132, "Currently selected width is 132 columns."},
                                                      {1000, "Currently selected width is %1000 columns."},
                                                      {-5, "Currently selected width is  -5 columns."}}) {
    ConfigFolder f;
    // The odd widths can only come from the file, as the menu offers four fixed ones; they are
    // shown as stored, not corrected.
    f.dir.write("FORM.CFG", bvtest::cfg_line(".", "FX.DRV", "LPT1", s.stored));
    auto r = f.run("6");
    const bvtest::Snapshot* shot = r.first_with(24, s.line);
    ASSERT_NE(shot, nullptr) << s.line;
    EXPECT_EQ(bvtest::attrs_of(*shot, 24, 1, 1), "1F");
    // The inches are the columns at ten to the inch, so 79 columns make 7.9.
    EXPECT_TRUE(bvtest::starts_with(bvtest::from_column(row_of(*shot, 12), 15), "│    1 -  79 columns ( 7.9 in.)     │"));
  }
}

TEST(ConfigFailedSave, ReportedOnThePromptLineAndTheProgramGoesOn) {
  ConfigFolder f;
  std::filesystem::create_directory(f.dir / "FORM.CFG");  // nothing can replace a folder
  // In each group the 6 opens the dialog, the digit picks a width, whose save fails, and the x
  // answers the report. The second group shows that the menu still works after a failure.
  auto r = f.run("63x" "64x");
  EXPECT_EQ(r.result.status, 0);
  const std::string report = "««« FORM.CFG Not Saved - Access Denied »»»  [any key to continue]";
  const bvtest::Snapshot* s = r.first_with(25, report);
  ASSERT_NE(s, nullptr) << r.result.err;
  EXPECT_EQ(bvtest::attrs_of(*s, 25, 1, 1), "1F");
  std::size_t reports = 0;
  // Counts the reports on standard error; searching on from at + 1 keeps the loop from finding the
  // same one again.
  for (std::size_t at = r.result.err.find(report); at != std::string::npos; at = r.result.err.find(report, at + 1))
    ++reports;
  EXPECT_EQ(reports, 2u) << r.result.err;
  EXPECT_TRUE(std::filesystem::is_directory(f.dir / "FORM.CFG"));
  EXPECT_EQ(r.last().rows, r.shots.front().rows) << "the menu is back";
}

// Files that fail to read inside a dialog (a driver's description, the
// colour screen's background) are skipped, as every run-time error is: the
// dialog goes on, the run ends as usual and says nothing of a fault.
TEST(ConfigFailedRead, TheDialogGoesOnWithoutWhatItCouldNotRead) {
  ConfigFolder f;
  f.dir.write("D01.DRV", bvtest::DriverBuilder().description("Driver 01").bytes());
  // Would fill row 1 of the colour screen if it could be opened, so a blank row there proves that
  // the fault took effect.
  f.dir.write("form.col", std::string(79, 'c'));
  const std::string folder = f.dir.path().string();
  // Enter picks the only driver, then 2 opens the colour editor and Esc leaves it. The driver file
  // opens but fails on reading; form.col already fails on opening.
  auto r = f.run("5\r" "2\x1b",
                 bvtest::fault_environment("read:" + folder + "/D01.DRV:EIO;open:" + folder + "/form.col:EACCES"));
  EXPECT_EQ(r.result.status, 0);
  EXPECT_EQ(r.result.err, "");
  const bvtest::Snapshot* list = r.first_with(1, "Available Printer Drivers:");
  ASSERT_NE(list, nullptr);
  // The entry is listed in spite of the error and can be chosen, as the saved FORM.CFG shows; only
  // the text after the dash is lost.
  EXPECT_EQ(row_of(*list, 3), "  D01.DRV      - " + std::string(63, ' ')) << "no description";
  EXPECT_EQ(f.dir.read("FORM.CFG"), bvtest::cfg_line(".", "D01.DRV", "LPT1"));
  const bvtest::Snapshot* chart = r.first_with(25, "Enter # for line to change => ");
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(row_of(*chart, 1), std::string(80, ' ')) << "nothing behind the chart";
  EXPECT_EQ(r.last().rows, r.shots.front().rows) << "the menu is back";
}

// Run by a user who may not write into the folder: as root, the program is
// started as nobody, since root writes into read-only folders.
TEST(ConfigFailedSave, AReadOnlyFolderKeepsTheOldFiles) {
  ConfigFolder f;
  f.dir.write("FORM.CFG", bvtest::cfg_line(".", "FX.DRV", "LPT1"));
  namespace fs = std::filesystem;
  // Reading and entering stay allowed for everyone, because the program may run as another user
  // who still has to find and read the files here.
  fs::permissions(f.dir.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  std::string program = BVCONFIG_PATH;
  std::vector<std::string> args;
  // Permission bits do not stop root, so the saves would succeed; setpriv starts the program under
  // user and group 65534 instead.
  if (geteuid() == 0) {
    if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "root writes into read-only folders";
    // The other user has to create screen.log in this folder, which belongs to root.
    fs::permissions(f.logs.path(), fs::perms::all);
    // Takes the path of bvconfig as setpriv's last argument, so it must come before program is
    // overwritten.
    args = {"--reuid=65534", "--regid=65534", "--clear-groups", program};
    program = "/usr/bin/setpriv";
  }
  // ConfigFolder::run() always starts bvconfig itself, so the options it would set are built by
  // hand here.
  bvtest::RunOptions o;
  o.cwd = f.dir.path();
  o.env = {{"BV_SCREEN_LOG", (f.logs / "screen.log").string()}};
  // A width and then a colour preset, so that the save of each file fails once; the x answers the
  // report.
  o.stdin_bytes = "63x" "14x";
  auto result = bvtest::run_program(program, args, o);
  // Comes before the checks, since a failed ASSERT returns at once and would leave a folder whose
  // files its owner cannot delete.
  fs::permissions(f.dir.path(), fs::perms::owner_all);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.err.find("««« FORM.CFG Not Saved - Access Denied »»»"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("««« FORM.VID Not Saved - Access Denied »»»"), std::string::npos) << result.err;
  auto shots = bvtest::read_screen_log(f.logs / "screen.log");
  ASSERT_FALSE(shots.empty());
  EXPECT_EQ(shots.back().rows, shots.front().rows) << "the menu is back";
  EXPECT_EQ(f.dir.read("FORM.CFG"), bvtest::cfg_line(".", "FX.DRV", "LPT1"));
  EXPECT_EQ(f.dir.read("FORM.VID"), bvtest::colour_vid());
  EXPECT_TRUE(f.names() == (std::vector<std::string>{"FORM.CFG", "FORM.VID"})) << "no temporary file is left";
}

}  // namespace
