#pragma once
// What every step that reads or writes the run's files shares: host paths
// for DOS names, the error trap around each operation, the missing-file
// messages, and the switch to the data directory and back.
#include <filesystem>
#include <functional>

#include "common/bytes.h"
#include "host/drives.h"
#include "host/files.h"
#include "print/screen/error_trap.h"
#include "print/screen/message_line.h"
#include "print/state/outcome.h"
#include "print/state/run_options.h"

namespace bv::print {

class FileAccess {
 public:
  // Made from the run's final options: the form name, the data path and the
  // start-up directory.
  FileAccess(host::Drives& drives, const RunOptions& options, MessageLine& messages, ErrorTrap& trap)
      : drives_(drives), options_(options), messages_(messages), trap_(trap) {}

  // The operation under the error trap, and how it ended.
  Outcome guarded(const std::function<void()>& op) { return trap_.guarded(op); }

  // The file-exists routine: the name can be opened for reading.
  bool exists(const Bytes& name);
  // A file whose bytes are copied to the printer: a regular file that exists
  // (a folder, a device or a named pipe is none).
  bool is_readable_file(const Bytes& name);
  // The host path of a DOS name (throws 71 for a drive that is not mapped).
  std::filesystem::path path(const Bytes& name);
  // Which file a DOS name opens (nothing when it names none), to tell it
  // from the output.
  std::optional<host::FileId> file_id(const Bytes& name) const;

  // Message 402 "File (name) Not Found" and a key; the caller's load ends
  // with the file missing.
  void report_missing(const Bytes& name);
  // Message 405 for the file a text window names: a key, and the run goes on.
  void report_missing_window_file(const Bytes& name);

  // Makes the data directory current (nothing changes when the form was named
  // with a drive or directory). When that fails: message 401 "Invalid Data
  // Path", a key, the start-up directory current again, and false.
  bool enter_data_directory();
  // The start-up drive and directory current again.
  void leave_data_directory();

 private:
  std::string current_folder() const;
  std::string folder_origin() const;
  std::string data_path_failure() const;

  host::Drives& drives_;
  const RunOptions& options_;
  MessageLine& messages_;
  ErrorTrap& trap_;
};

}  // namespace bv::print
