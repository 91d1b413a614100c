#include "common/dos_path.h"

#include "host/runtime_error.h"

namespace bv {

std::filesystem::path host_file_path(host::Machine& m, const Bytes& dos_name) {
  auto p = m.drives().host_path(dos_name.substr(0, dos_name.find('\0')));
  if (!p) throw host::RuntimeError(host::rt::kDiskNotReady);
  return *p;
}

}  // namespace bv
