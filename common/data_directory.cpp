#include "common/data_directory.h"

#include "common/machine_routines.h"

namespace bv {

StartupDirectory remember_startup_directory(const host::Drives& drives) {
  StartupDirectory startup;
  startup.drive = current_drive(drives);
  // The start-up directory is kept whole: the 64-byte DOS buffer would cut a
  // long host path, and the program must return exactly where it started.
  startup.directory = drives.current_path();
  return startup;
}

void switch_back(host::Drives& drives, const StartupDirectory& startup) {
  select_drive(drives, startup.drive);
  drives.change_directory(startup.directory);
}

int switch_to_data_directory(host::Drives& drives, const Bytes& form_name, const Bytes& data_path) {
  if (form_name.find_first_of(":\\/") != Bytes::npos) return 0;
  Bytes dir = data_path;
  if (auto colon = dir.find(':'); colon != Bytes::npos) {
    // An unknown drive letter fails here rather than letting the directory
    // be looked up on whatever drive is current.
    char letter = static_cast<char>(((static_cast<unsigned char>(dir[0]) & 31) - 1) + 'A');
    if (!drives.drive_valid(letter)) return 15;
    select_drive(drives, dir.substr(0, colon + 1));
    dir = dir.substr(colon + 1);
  }
  return change_directory(drives, dir);
}

}  // namespace bv
