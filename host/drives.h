#pragma once
// DOS drives and directories over the host file system.
//
// A drive letter maps to a host folder (BV_DRIVE_X=folder; C: is "/" when
// unset). Each drive has its own current directory. "\" and "/" both separate
// components. A component that does not exist as written is matched without
// regard to case, so forms made on DOS in upper case are found when the files
// were copied to Linux in lower case; a new file gets the name as written.
//
// Results are DOS error codes: 0 success, 2 file not found, 3 path not found,
// 5 access denied, 15 invalid drive, 18 no more files, 19 + n for critical
// errors (21 drive not ready).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/file_state.h"

namespace host {

namespace dos {
inline constexpr int kOk = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidDrive = 15;
inline constexpr int kNoMoreFiles = 18;
inline constexpr int kDriveNotReady = 21;
}  // namespace dos

class Drives {
 public:
  using Roots = std::map<char, std::filesystem::path>;  // upper-case letter -> host folder

  // The start-up drive is the mapped drive whose folder holds host_cwd (C:
  // when several do); its current directory is host_cwd.
  Drives(Roots roots, const std::filesystem::path& host_cwd);
  // BV_DRIVE_A .. BV_DRIVE_Z and the process's working directory.
  static Drives from_environment();

  char current_drive() const { return current_; }
  bool drive_valid(char letter) const;
  int select_drive(char letter);  // 0 or 15

  // The drive's current directory as DOS function 47h gives it: components
  // joined by "\", without drive and leading "\" (empty at the root), at full
  // length. Letter 0 means the current drive.
  std::string current_directory(char letter = 0) const;
  // "\" + current_directory: a path from the root that change_directory takes back.
  std::string current_path(char letter = 0) const { return "\\" + current_directory(letter); }

  // DOS function 3Bh: 0, 3 (path not found) or 15 (invalid drive). A path with
  // a drive changes that drive's directory without selecting it.
  int change_directory(const std::string& dos_path);

  // The host path of a DOS name (relative names start at the current
  // directory of their drive). Empty when the drive is invalid.
  std::optional<std::filesystem::path> host_path(const std::string& dos_name) const;

  // The DOS name of a host folder ("C:\\HOME\\ANNA\\FORMS"), on the drive
  // whose folder holds it (C: where several do, else the deepest); nothing
  // when no drive holds it. Relative host paths start at the process's
  // working directory.
  std::optional<std::string> dos_name_of(const std::filesystem::path& host_folder) const;

  // A device name is readable; other names as the host file system finds them.
  FileState file_state(const std::string& dos_name) const;
  // The name is not missing: it is a file or a device, or it is there and
  // opening it reports its own error.
  bool file_exists(const std::string& dos_name) const { return file_state(dos_name) != FileState::Missing; }
  // The name is a directory that change_directory would accept.
  bool is_directory(const std::string& dos_name) const;

 private:
  struct Location {
    char drive = 'C';
    std::vector<std::string> dirs;  // host component names below the drive root
    int listing_error = 0;          // errno of a folder on the way that could not be listed
  };
  std::optional<Location> locate(const std::string& dos_path, bool last_is_dir) const;
  std::filesystem::path to_host(const Location& loc) const;

  Roots roots_;
  char current_ = 'C';
  std::map<char, std::vector<std::string>> cwd_;  // current directory of each drive
};

}  // namespace host
