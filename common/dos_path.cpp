/*
 * Turns a DOS file name into a host path, throwing when the drives give none.
 */
#include "common/dos_path.h"

#include "host/runtime_error.h"

namespace bv {

std::filesystem::path host_file_path(const host::Drives& drives, const Bytes& dos_name) {
  auto path = drives.host_path(until_nul(dos_name));
  if (!path) throw host::RuntimeError(host::rt::kDiskNotReady);
  return *path;
}

}  // namespace bv
