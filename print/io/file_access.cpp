/*
 * Turns DOS names into host files through the drive table and words the messages for names that
 * lead nowhere. Each failure is told twice: a report line with the host folder and where it came
 * from, then a numbered message that waits for a key. The folder is looked up at the moment of
 * reporting, so a missing file has to be reported before the run leaves the data directory.
 */
#include "print/io/file_access.h"

#include "common/data_directory.h"
#include "common/dos_path.h"
#include "common/machine_routines.h"
#include "common/settings.h"
#include "common/startup_texts.h"
#include "host/device_names.h"

namespace bv::print {

bool FileAccess::exists(const Bytes& name) { return bv::exists(drives_, name); }

bool FileAccess::is_readable_file(const Bytes& name) {
  if (!exists(name) || host::device_name(until_nul(name))) return false;
  // The overload with an error code gives false where the other would throw, so a file that cannot
  // be examined counts as not readable.
  std::error_code error;
  const std::optional<std::filesystem::path> host = drives_.host_path(until_nul(name));
  return host && std::filesystem::is_regular_file(*host, error);
}

std::filesystem::path FileAccess::path(const Bytes& name) { return host_file_path(drives_, name); }

std::optional<host::FileId> FileAccess::file_id(const Bytes& name) const {
  const std::optional<std::filesystem::path> host = drives_.host_path(until_nul(name));
  return host ? host::file_id(*host) : std::nullopt;
}

std::string FileAccess::current_folder() const {
  // The drive table's current folder, not the process's own; "." stands in when it has no host
  // path.
  const std::optional<std::filesystem::path> folder = drives_.host_path(".");
  return folder ? folder->lexically_normal().string() : std::string(".");
}

// Where the current folder came from while the form's files are read.
std::string FileAccess::folder_origin() const {
  // A form named "SUB\A" or "C:A" brings its own folder; a bare "A" leaves the choice to the data
  // path.
  const Bytes& form = options_.form_name;
  if (form.find_first_of(":\\/") != Bytes::npos) return "the folder of the form's name";
  return "the data path of FORM.CFG";
}

void FileAccess::report_missing(const Bytes& name) {
  messages_.report("bvprint: " + name + ": not found in " + current_folder() + " (" + folder_origin() + ")");
  messages_.show_and_wait(fixed::Message::FileNotFound, file_not_found(name));
}

void FileAccess::report_missing_window_file(const Bytes& name) {
  messages_.report("bvprint: " + name + ": not found in " + current_folder() + " (a text window of the form)");
  messages_.show_and_wait(fixed::Message::WindowFileNotFound, file_not_found(name));
}

bool FileAccess::enter_data_directory() {
  if (switch_to_data_directory(drives_, options_.form_name, options_.settings.data_path) == 0) return true;
  // Going back comes before the messages, so data_path_failure() looks the path up with the
  // start-up directory current again.
  leave_data_directory();
  messages_.report("bvprint: " + data_path_failure());
  messages_.show_and_wait(fixed::Message::InvalidDataPath, fixed::kInvalidDataPath);
  return false;
}

// "data path D:\\FORMS (from /home/anna/FORM.CFG): drive D: is not mapped: set BV_DRIVE_D"
std::string FileAccess::data_path_failure() const {
  const Bytes& path = options_.settings.data_path;
  const std::optional<std::filesystem::path> settings =
      drives_.host_path(options_.settings_folder.file(kSettingsFileName));
  // The settings file is named only if it was found and has a host path; otherwise the path is
  // called the default.
  const std::string from =
      options_.settings_found && settings ? "from " + settings->lexically_normal().string() : "the default";
  const std::string line = "data path " + path + " (" + from + "): ";
  if (path.size() >= 2 && path[1] == ':') {
    // Capitalised because the letter also ends the variable's name: "d:\forms" asks for
    // BV_DRIVE_D.
    const char drive = static_cast<char>(path[0] >= 'a' && path[0] <= 'z' ? path[0] - 'a' + 'A' : path[0]);
    if (!drives_.drive_valid(drive)) return line + "drive " + drive + ": is not mapped: set BV_DRIVE_" + drive;
  }
  // The host folder is added only when the name maps to one, which shows the user where the search
  // went.
  const std::optional<std::filesystem::path> host = drives_.host_path(path);
  return line + "no such folder" + (host ? " (" + host->lexically_normal().string() + ")" : std::string());
}

void FileAccess::leave_data_directory() { switch_back(drives_, options_.startup); }

}  // namespace bv::print
