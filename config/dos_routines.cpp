#include "config/dos_routines.h"

#include <algorithm>

#include "common/bytes.h"

namespace bv::config {

namespace {

constexpr std::size_t kNameField = 12;

}  // namespace

// The DOS copy of the pattern was cut at 79 characters; here it is used whole,
// as the change-directory and file-exists routines use their names.
int find_first(host::Drives& drives, SearchArea& area, const Bytes& pattern, int attribute) {
  const Bytes until_zero = until_nul(pattern);
  if (until_zero.empty()) return kEmptyPattern;
  const int result = area.search.first(drives, until_zero, attribute);
  area.has_entry = result == host::dos::kOk;
  return result;
}

int find_next(SearchArea& area) {
  const int result = area.search.next();
  if (result == host::dos::kOk) area.has_entry = true;
  return result;
}

int found_name(const SearchArea& area, Bytes& name) {
  if (name.size() < kNameField) return -1;
  if (!area.has_entry) return 0;
  const Bytes& found = area.search.found().name;
  const std::size_t count = std::min(found.size(), kNameField);
  name.replace(0, count, found.substr(0, count));
  return static_cast<int>(count);
}

int directory_test(host::Drives& drives, const Bytes& path) {
  const Bytes tested = until_nul(path);
  const char start_drive = drives.current_drive();
  // A path that names a drive is tested on it: DOS changes the directory of
  // the current drive only.
  if (tested.size() >= 2 && tested[1] == ':') {
    const int drive_number = (static_cast<unsigned char>(tested[0]) & 31) - 1;
    if (drive_number < 0 || drive_number >= 26 ||
        drives.select_drive(static_cast<char>('A' + drive_number)) != host::dos::kOk)
      return 0;
  }
  const char tested_drive = drives.current_drive();
  const Bytes remembered = Bytes(1, tested_drive) + ":" + drives.current_path();
  const int result = drives.change_directory(tested) == host::dos::kOk ? -1 : 0;
  drives.change_directory(remembered);
  drives.select_drive(start_drive);
  return result;
}

Bytes found_entry_name(const SearchArea& area) {
  Bytes name = blanks(kNameField);
  const int length = found_name(area, name);
  return name.substr(0, static_cast<std::size_t>(std::max(length, 0)));
}

bool is_directory(host::Drives& drives, const Bytes& path) { return directory_test(drives, path) != 0; }

}  // namespace bv::config
