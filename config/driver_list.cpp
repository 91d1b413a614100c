#include "config/driver_list.h"

#include "common/beep.h"
#include "common/dos_path.h"
#include "common/driver.h"
#include "common/machine_routines.h"
#include "config/config_texts.h"
#include "config/dos_routines.h"
#include "host/record_file.h"

namespace bv::config {

namespace {

constexpr std::size_t kDescriptionRecord = 100;
constexpr int kOrdinaryFiles = 0;

}  // namespace

Bytes read_driver_description(host::Machine& m, const Bytes& file_name) {
  Bytes description;
  skip_failures([&] {
    auto file = host::RecordFile::open(host_file_path(m, file_name), kDescriptionRecord, host::RecordFile::Mode::Read);
    Bytes record = file.read(1);
    record.resize(driver_layout::kDescription.width, '\0');
    description = record;
  });
  return description;
}

Bytes read_current_driver_description(host::Machine& m, const Settings& settings) {
  if (!exists(m, settings.driver_file)) return {};
  return read_driver_description(m, settings.driver_file);
}

std::vector<DriverEntry> scan_drivers(ConfigState& c, const Bytes& extension) {
  std::vector<DriverEntry> list;
  SearchArea area;
  int result = find_first(c.m, area, "*" + extension, kOrdinaryFiles);
  if (result != host::dos::kOk) {
    c.m.screen().print(texts::kNoFilesStart + extension + texts::kNoFilesEnd);
    c.m.screen().new_line();
    beep_pattern(c.m.speaker());
    return list;
  }
  while (result == host::dos::kOk && static_cast<int>(list.size()) < kMostDrivers) {
    DriverEntry entry;
    entry.file_name = found_entry_name(area);
    if (extension == texts::kDriverExtension) entry.description = read_driver_description(c.m, entry.file_name);
    list.push_back(std::move(entry));
    result = find_next(area);
  }
  return list;
}

}  // namespace bv::config
