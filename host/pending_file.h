#pragma once
// Output files that a program writes as it goes (bvrender's PDF, page after
// page) and that take their name only once they are complete. The bytes go
// to a file beside the target, without a name where the file system allows
// (O_TMPFILE); commit syncs it and renames it over the target, so an old
// file of that name stays as it was until the new one is whole, and a run
// that ends early (a failure, a signal, a kill) leaves no partial file. A
// target that is no regular file (/dev/null, a FIFO) is written into as it
// is: nothing may take the place of a device.
//
// The signals that end a program while it writes (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT, SIGPIPE) are handled here for such programs: the named
// temporaries of unfinished files are removed, a note prepared beforehand is
// written to standard error, and the signal then takes its usual course. A
// signal the program was started with ignored (nohup) stays ignored.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace host {

class PendingFile {
 public:
  // Opens the file beside `target` (a link is followed: its target is
  // replaced). Throws RuntimeError ("path not found", "Permission denied").
  static PendingFile open_beside(const std::filesystem::path& target);
  PendingFile(PendingFile&& other) noexcept;
  PendingFile& operator=(PendingFile&& other) noexcept;
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  // An unfinished file goes, the old file of its name stays.
  ~PendingFile();

  void write(std::string_view bytes);  // throws RuntimeError
  // The file complete: synced and renamed over the target, with the fatal
  // signals held back meanwhile. Throws RuntimeError; the old file stays.
  void commit();
  const std::filesystem::path& target() const { return target_; }

 private:
  PendingFile() = default;
  void flush_buffer();
  void discard();

  int fd_ = -1;
  int slot_ = -1;          // the signal handlers' record of a named temporary
  bool in_place_ = false;  // a device or FIFO, written into as it is
  std::filesystem::path target_;
  std::filesystem::path temporary_;  // empty while the file has no name
  std::string buffer_;
};

// While one lives, the signals that end a program wait, so that what is put
// in place meanwhile (a PNG page renamed over its old one) is whole when
// they act.
class FatalSignalsHeld {
 public:
  FatalSignalsHeld();
  ~FatalSignalsHeld();
  FatalSignalsHeld(const FatalSignalsHeld&) = delete;
  FatalSignalsHeld& operator=(const FatalSignalsHeld&) = delete;

 private:
  // The signal mask before (a sigset_t, kept opaque to the code above host/).
  alignas(8) unsigned char previous_[128] = {};
};

void install_unfinished_output_handlers();
// The line (UTF-8) those signals write to standard error; empty for none.
// Lines longer than 511 bytes are cut.
void set_unfinished_output_note(const std::string& line);

bool standard_error_is_terminal();

}  // namespace host
