/*
 * Checks how the folder of the settings file is chosen and named. An option wins over a variable,
 * and with neither the result is empty without an error. The chosen host folder is turned into a
 * DOS name through the drive table, and a folder that cannot be used gives an error text and no
 * name.
 */
#include "common/config_dir.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace bv {
namespace {

// C: and D: are temporary folders of their own; a third lies on no drive.
TEST(ConfigDir, TheOptionThenTheVariableThenTheStartUpFolder) {
  bvtest::TempDir root;
  bvtest::TempDir d;
  bvtest::TempDir elsewhere;
  root.write("cfg/FORM.CFG", "");
  d.write("settings/FORM.CFG", "");
  root.write("a file", "");
  // The third folder is left out of the table on purpose: it exists, but no drive leads to it.
  const host::Drives drives({{'C', root.path()}, {'D', d.path()}}, root.path());
  const std::string cfg = (root / "cfg").string();
  const std::string missing = (root / "nope").string();
  const std::string outside = elsewhere.path().string();
  struct Case {
    const char* what;
    std::optional<std::string> option, variable;
    std::string dos_folder, error;
  };
  // An empty option is an error even beside a good variable, while an empty variable counts as
  // unset. A failing option does not fall back to the variable.
  const Case cases[] = {
      {"nothing named", std::nullopt, std::nullopt, "", ""},
      {"an empty variable is none", std::nullopt, "", "", ""},
      {"the variable", std::nullopt, cfg, "C:\\cfg", ""},
      {"the option wins", cfg, missing, "C:\\cfg", ""},
      {"another drive", (d / "settings/").string(), std::nullopt, "D:\\settings", ""},
      {"a drive's own folder", d.path().string(), std::nullopt, "D:\\", ""},
      {"an empty option", "", cfg, "", "--config-dir needs a folder"},
      {"a missing folder", missing, std::nullopt, "", "--config-dir " + missing + ": no such folder"},
      {"named by the variable", std::nullopt, missing, "", "BV_CONFIG_DIR " + missing + ": no such folder"},
      {"a file", (root / "a file").string(), std::nullopt, "", "--config-dir " + (root / "a file").string() + ": not a folder"},
      {"on no drive", outside, std::nullopt, "",
       "--config-dir " + outside +
           ": no drive holds this folder: set BV_DRIVE_X (X a free letter) to it or to a folder above it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ConfigDir dir = config_dir_of(drives, c.option, c.variable);
    EXPECT_EQ(dir.folder.dos_folder, c.dos_folder);
    EXPECT_EQ(dir.error, c.error);
  }
  // The DOS name finds the folder's files as any other name does.
  const ConfigDir dir = config_dir_of(drives, (d / "settings").string(), std::nullopt);
  // The name is joined with the file name and mapped back to the host, which closes the circle.
  EXPECT_EQ(drives.host_path(dir.folder.file(kSettingsFileName)), d / "settings/FORM.CFG");
}

}  // namespace
}  // namespace bv
