#pragma once
// The start-up drive and directory, and the switch to the data directory
// where forms and data files are looked up.
#include "common/bytes.h"
#include "host/drives.h"

namespace bv {

struct StartupDirectory {
  Bytes drive;      // "C:"
  Bytes directory;  // "\" + path from the root, at full length
};

StartupDirectory remember_startup_directory(const host::Drives& drives);
// Selects the start-up drive and makes the start-up directory current again.
void switch_back(host::Drives& drives, const StartupDirectory& startup);

// Nothing is changed when the form name holds ":", "\" or "/" (the run's files
// are then relative to the current directory). Otherwise the data directory
// (optionally with a drive) is made current. 0 on success, else the error of
// the directory change.
int switch_to_data_directory(host::Drives& drives, const Bytes& form_name, const Bytes& data_path);

}  // namespace bv
