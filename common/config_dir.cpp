/*
 * Turns the folder named by the option or the variable into a DOS folder name, or into one line
 * that says why it cannot be used. config_dir_from_environment only fetches the variable and
 * leaves every check to config_dir_of. On failure the folder keeps its default value, so a caller
 * has to look at error before using it.
 */
#include "common/config_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace bv {

ConfigDir config_dir_of(const host::Drives& drives, const std::optional<std::string>& option,
                        const std::optional<std::string>& variable) {
  ConfigDir result;
  const bool from_option = option.has_value();
  const std::string named_by = from_option ? kConfigDirOption : kConfigDirVariable;
  const std::string folder = from_option ? *option : variable.value_or("");
  if (folder.empty()) {
    // An option without a folder is an error, but an empty variable counts as unset.
    if (from_option) result.error = named_by + " needs a folder";
    return result;
  }
  const std::string named = named_by + " " + folder;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(folder, ec);
  // Tested before ec, because a missing path can set ec too and would then get the system's
  // wording.
  if (status.type() == std::filesystem::file_type::not_found) {
    result.error = named + ": no such folder";
    return result;
  }
  if (ec) {
    result.error = named + ": " + ec.message();
    return result;
  }
  if (!std::filesystem::is_directory(status)) {
    result.error = named + ": not a folder";
    return result;
  }
  const std::optional<std::string> dos_name = drives.dos_name_of(folder);
  if (!dos_name) {
    result.error =
        named + ": no drive holds this folder: set BV_DRIVE_X (X a free letter) to it or to a folder above it";
    return result;
  }
  result.folder.dos_folder = *dos_name;
  return result;
}

ConfigDir config_dir_from_environment(const host::Drives& drives, const std::optional<std::string>& option) {
  const char* variable = std::getenv(kConfigDirVariable);
  return config_dir_of(drives, option, variable ? std::optional<std::string>(variable) : std::nullopt);
}

}  // namespace bv
