#include "print/io/file_access.h"

#include "common/data_directory.h"
#include "common/dos_path.h"
#include "common/machine_routines.h"
#include "common/startup_texts.h"
#include "host/device_names.h"

namespace bv::print {

bool FileAccess::exists(const Bytes& name) { return bv::exists(drives_, name); }

bool FileAccess::is_readable_file(const Bytes& name) {
  if (!exists(name) || host::device_name(until_nul(name))) return false;
  std::error_code error;
  const std::optional<std::filesystem::path> host = drives_.host_path(until_nul(name));
  return host && std::filesystem::is_regular_file(*host, error);
}

std::filesystem::path FileAccess::path(const Bytes& name) { return host_file_path(drives_, name); }

std::optional<host::FileId> FileAccess::file_id(const Bytes& name) const {
  const std::optional<std::filesystem::path> host = drives_.host_path(until_nul(name));
  return host ? host::file_id(*host) : std::nullopt;
}

void FileAccess::report_missing(const Bytes& name) {
  messages_.show_and_wait(fixed::Message::FileNotFound, file_not_found(name));
}

void FileAccess::report_missing_window_file(const Bytes& name) {
  messages_.show_and_wait(fixed::Message::WindowFileNotFound, file_not_found(name));
}

bool FileAccess::enter_data_directory() {
  if (switch_to_data_directory(drives_, options_.form_name, options_.settings.data_path) == 0) return true;
  messages_.show_and_wait(fixed::Message::InvalidDataPath, fixed::kInvalidDataPath);
  leave_data_directory();
  return false;
}

void FileAccess::leave_data_directory() { switch_back(drives_, options_.startup); }

}  // namespace bv::print
