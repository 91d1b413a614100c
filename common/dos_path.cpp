#include "common/dos_path.h"

#include "host/runtime_error.h"

namespace bv {

std::filesystem::path host_file_path(host::Machine& machine, const Bytes& dos_name) {
  return host_file_path(machine.drives(), dos_name);
}

std::filesystem::path host_file_path(const host::Drives& drives, const Bytes& dos_name) {
  auto p = drives.host_path(until_nul(dos_name));
  if (!p) throw host::RuntimeError(host::rt::kDiskNotReady);
  return *p;
}

}  // namespace bv
