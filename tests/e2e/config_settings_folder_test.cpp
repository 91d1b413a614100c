// bvconfig with a settings folder (--config-dir, BV_CONFIG_DIR), run as a user
// runs it: the menu reads and writes the folder's files, and the start-up
// folder's stay as they were.
#include <gtest/gtest.h>

#include "tests/e2e/config_fixture.h"

namespace {

using bvtest::ConfigRun;

// The start-up folder holds a FORM.CFG of its own and no FORM.VID; the
// settings folder "my settings" holds both, its colours all grey on black.
struct TwoFolders {
  // The members below, the two constant texts among them, are initialised before this body runs,
  // so they can be used here although they are declared further down.
  TwoFolders() {
    dir.write("FORM.CFG", kStartUpCfg);
    // Filled with s so that a screen showing it can be told from one showing the settings folder's
    // own file; it also serves as a path that is not a folder.
    dir.write("form.col", std::string(79, 's'));
    // Path, device and width differ from those in the start-up folder's file, so a mix-up of the
    // two files shows.
    dir.write("my settings/FORM.CFG", bvtest::cfg_line("FORMS", "FX.DRV", "DEMO.PRN", 80, 2));
    dir.write("my settings/FORM.VID", kGrey);
  }
  // Runs bvconfig in the start-up folder with the given arguments. Files persist between calls on
  // one object, so a later run sees what an earlier one saved.
  ConfigRun run(const std::vector<std::string>& args, const std::string& keys,
                std::map<std::string, std::string> env = {}) const {
    const std::filesystem::path log = logs / "screen.log";
    // A log left by an earlier run would otherwise be taken for this one's.
    std::filesystem::remove(log);
    env["BV_SCREEN_LOG"] = log.string();
    bvtest::RunOptions o;
    o.cwd = dir.path();
    o.env = env;
    o.stdin_bytes = keys;
    ConfigRun r;
    r.result = bvtest::run_program(BVCONFIG_PATH, args, o);
    // A run that ends before drawing leaves no log; shots is then empty and last() must not be
    // called.
    if (std::filesystem::exists(log)) r.shots = bvtest::read_screen_log(log);
    return r;
  }
  std::string settings(const std::string& name) const { return dir.read("my settings/" + name); }
  // Looks for both ways a save could go astray: a changed FORM.CFG, or a FORM.VID where there was
  // none.
  void expect_start_up_folder_untouched() const {
    EXPECT_EQ(dir.read("FORM.CFG"), kStartUpCfg);
    EXPECT_FALSE(dir.exists("FORM.VID"));
  }
  const std::string kStartUpCfg = bvtest::cfg_line(".", "FX.DRV", "LPT1");
  const std::string kGrey = "7,0,7,0,7,0\r\n7,0,7,0,7,0\r\n";
  bvtest::TempDir dir;
  bvtest::TempDir logs;
};

// Names the folder in both spellings, first as a separate relative argument and then after an
// equals sign as a full path. The space in its name must survive either way.
TEST(ConfigSettingsFolder, TheMenuReadsAndSavesTheFilesOfTheFolder) {
  TwoFolders f;
  // Carriage width 132: the folder's FORM.CFG keeps its other items.
  ConfigRun r = f.run({"--config-dir", "my settings"}, "63");
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(f.settings("FORM.CFG"), bvtest::cfg_line("FORMS", "FX.DRV", "DEMO.PRN", 132, 2));
  ASSERT_FALSE(r.shots.empty());
  // Grey on black is 7 on 0, which reads 07; the usual preset would give 1F.
  EXPECT_EQ(bvtest::attrs_of(r.shots.front(), 1, 1, 34), bvtest::repeat("07", 34)) << "the folder's status line colours";
  f.expect_start_up_folder_untouched();

  // The colour preset goes to the folder's FORM.VID.
  r = f.run({"--config-dir=" + (f.dir / "my settings").string()}, "14");
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(f.settings("FORM.VID"), bvtest::colour_vid());
  f.expect_start_up_folder_untouched();
  // Only the two settings files may be there, so a save must not leave a temporary file behind.
  EXPECT_EQ(bvtest::names_in(f.dir / "my settings"), (std::vector<std::string>{"FORM.CFG", "FORM.VID"}));
}

TEST(ConfigSettingsFolder, TheColourEditorShowsTheFoldersFormCol) {
  TwoFolders f;
  f.dir.write("my settings/form.col", std::string(79, 'd'));
  const ConfigRun r = f.run({"--config-dir", "my settings"}, "2");
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_NE(r.first_with(1, std::string(79, 'd')), nullptr);
  EXPECT_EQ(r.first_with(1, std::string(79, 's')), nullptr) << "the start-up folder's form.col";
  EXPECT_EQ(f.settings("FORM.VID"), f.kGrey) << "saved on leaving, unchanged";
  f.expect_start_up_folder_untouched();
}

TEST(ConfigSettingsFolder, TheVariableNamesTheFolderAndTheOptionWins) {
  TwoFolders f;
  // The folder named by the option needs its own FORM.VID, or the program would end before the
  // menu.
  f.dir.write("other/FORM.VID", bvtest::colour_vid());
  f.dir.write("other/FORM.CFG", f.kStartUpCfg);
  ConfigRun r = f.run({}, "62", {{"BV_CONFIG_DIR", "my settings"}});
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  // Key 2 stores 80, the width already there, so the file stays as it was; the next run's 132
  // shows that saves do reach the folder named by the variable.
  EXPECT_EQ(f.settings("FORM.CFG"), bvtest::cfg_line("FORMS", "FX.DRV", "DEMO.PRN", 80, 2));
  r = f.run({}, "63", {{"BV_CONFIG_DIR", "my settings"}});
  EXPECT_EQ(f.settings("FORM.CFG"), bvtest::cfg_line("FORMS", "FX.DRV", "DEMO.PRN", 132, 2));
  r = f.run({"--config-dir", "other"}, "64", {{"BV_CONFIG_DIR", "my settings"}});
  EXPECT_EQ(r.result.status, 0) << r.result.err;
  EXPECT_EQ(f.dir.read("other/FORM.CFG"), bvtest::cfg_line(".", "FX.DRV", "LPT1", 170));
  // The width is still the 132 of the run before: the option replaced the variable, and the 170
  // went to one folder only.
  EXPECT_EQ(f.settings("FORM.CFG"), bvtest::cfg_line("FORMS", "FX.DRV", "DEMO.PRN", 132, 2));
  f.expect_start_up_folder_untouched();
}

TEST(ConfigSettingsFolder, AnUnusableFolderEndsBeforeTheMenu) {
  TwoFolders f;
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    std::string err;
  };
  // The message names the source of the bad path, option or variable. In the third case the option
  // is not dropped in favour of the variable, although that one names a good folder. In the last,
  // drive C: stands for the start-up folder only, so the log folder lies outside it.
  const Case cases[] = {
      {"missing", {"--config-dir", "nope"}, {}, "bvconfig: --config-dir nope: no such folder\n"},
      {"missing, from the variable", {}, {{"BV_CONFIG_DIR", "nope"}}, "bvconfig: BV_CONFIG_DIR nope: no such folder\n"},
      {"missing, though the variable is fine", {"--config-dir", "nope"}, {{"BV_CONFIG_DIR", "my settings"}},
       "bvconfig: --config-dir nope: no such folder\n"},
      {"a file", {"--config-dir", "form.col"}, {}, "bvconfig: --config-dir form.col: not a folder\n"},
      {"on no drive", {"--config-dir", f.logs.path().string()}, {{"BV_DRIVE_C", f.dir.path().string()}},
       "bvconfig: --config-dir " + f.logs.path().string() +
           ": no drive holds this folder: set BV_DRIVE_X (X a free letter) to it or to a folder above it\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The keys would store 132 if the menu were reached, so the 80 checked below proves that it
    // was not.
    const ConfigRun r = f.run(c.args, "63", c.env);
    EXPECT_EQ(r.result.status, 64);
    EXPECT_EQ(r.result.err, c.err);
    EXPECT_TRUE(r.shots.empty()) << "no screen";
    EXPECT_EQ(f.settings("FORM.CFG"), bvtest::cfg_line("FORMS", "FX.DRV", "DEMO.PRN", 80, 2));
    f.expect_start_up_folder_untouched();
  }
  // Kept out of the table because the usage text follows the message, so only its beginning is
  // compared.
  const ConfigRun r = f.run({"--config-dir"}, "63");
  EXPECT_EQ(r.result.status, 64);
  EXPECT_TRUE(bvtest::starts_with(r.result.err, "bvconfig: option --config-dir needs a value\nUsage: bvconfig"))
      << r.result.err;
}

}  // namespace
