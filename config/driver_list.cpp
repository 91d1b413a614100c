/*
 * Builds the list of driver files by walking the directory search and reading a description from
 * the start of each file. One SearchArea carries the search from find_first through each
 * find_next, while a file that fails to open or read still gets an entry, with an empty
 * description.
 */
#include "config/driver_list.h"

#include <filesystem>
#include <optional>

#include "common/beep.h"
#include "common/driver.h"
#include "common/settings.h"
#include "config/config_texts.h"
#include "config/dos_routines.h"
#include "host/record_file.h"

namespace bv::config {

namespace {

constexpr std::size_t kDescriptionRecord = 100;
constexpr int kOrdinaryFiles = 0;

}  // namespace

Bytes read_driver_description(const host::Drives& drives, const Bytes& file_name) {
  Bytes description;
  // A name the drives cannot place (an unmapped drive) is a file that cannot be read.
  const std::optional<std::filesystem::path> path = drives.host_path(until_nul(file_name));
  if (!path) return description;
  // The description is assigned last, so a failure in opening or reading leaves it empty.
  skip_failures([&] {
    auto file = host::RecordFile::open(*path, kDescriptionRecord, host::RecordFile::Mode::Read);
    Bytes record = file.read(1);
    // Resizing does both jobs: it cuts a longer record and pads a shorter one with 00h.
    record.resize(driver_layout::kDescription.width, '\0');
    description = record;
  });
  return description;
}

std::vector<DriverEntry> scan_drivers(host::Drives& drives, host::TextScreen& screen, host::Speaker& speaker,
                                      const Bytes& extension) {
  std::vector<DriverEntry> list;
  SearchArea area;
  int result = find_first(drives, area, "*" + extension, kOrdinaryFiles);
  if (result != host::dos::kOk) {
    screen.print(texts::kNoFilesStart + extension + texts::kNoFilesEnd);
    screen.new_line();
    beep_pattern(speaker);
    return list;
  }
  // Stops at the first result other than success or at 99 entries; later files are left out.
  while (result == host::dos::kOk && static_cast<int>(list.size()) < kMostDrivers) {
    DriverEntry entry;
    entry.file_name = found_entry_name(area);
    // Files with another extension are listed by name alone.
    if (extension == texts::kDriverExtension) entry.description = read_driver_description(drives, entry.file_name);
    list.push_back(std::move(entry));
    result = find_next(area);
  }
  return list;
}

}  // namespace bv::config
