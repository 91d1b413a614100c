/*
 * Reads one record inside the caller's guard and decodes it; when the guard swallows a failure,
 * the decoder gets an empty record.
 */
#include "common/driver_file.h"

#include "common/dos_path.h"
#include "common/machine_routines.h"
#include "host/record_file.h"

namespace bv {

Driver read_driver_file(const host::Drives& drives, const Bytes& name, const FileGuard& guard) {
  Bytes record;
  guard([&] {
    auto file = host::RecordFile::open(host_file_path(drives, name), kDriverRecordSize, host::RecordFile::Mode::Read);
    record = file.read(1);
  });
  return Driver::from_bytes(record);
}

}  // namespace bv
