#pragma once
// The settings folder a program is started with: the folder of --config-dir
// when it is given, else the one of BV_CONFIG_DIR when that is set and not
// empty, else the start-up folder, as on DOS. The folder is a host path
// (relative to the process's working directory) and must be on a drive, so
// that the settings files have DOS names like every other file.
#include <optional>
#include <string>

#include "common/settings.h"
#include "host/drives.h"

namespace bv {

inline constexpr const char* kConfigDirOption = "--config-dir";
inline constexpr const char* kConfigDirVariable = "BV_CONFIG_DIR";

struct ConfigDir {
  SettingsFolder folder;  // the start-up folder when none was named
  // Why a named folder cannot hold the settings, in a line that starts with
  // how it was named: "--config-dir /x/y: no such folder". Empty when it can.
  std::string error;
};

// option: the value of --config-dir when given; variable: BV_CONFIG_DIR's
// value when set.
ConfigDir config_dir_of(const host::Drives& drives, const std::optional<std::string>& option,
                        const std::optional<std::string>& variable);
// The same with the variable as the environment holds it.
ConfigDir config_dir_from_environment(const host::Drives& drives, const std::optional<std::string>& option);

}  // namespace bv
