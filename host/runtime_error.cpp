#include "host/runtime_error.h"

#include <cerrno>
#include <cstring>

namespace host {

namespace {

// A disk keeps the distinctions the DOS run time made: missing file, missing
// folder, full disk, unreadable medium, refused access, bad name, no disk.
int disk_code(int err) {
  switch (err) {
    case ENOENT: return rt::kFileNotFound;
    case ENOTDIR: return rt::kPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return rt::kDiskFull;
    case EIO: return rt::kDiskMediaError;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return rt::kBadFileName;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE: return rt::kDiskNotReady;
    case EMFILE:
    case ENFILE: return rt::kTooManyFiles;
    case ENOMEM: return rt::kOutOfMemory;
    default: return rt::kPathFileAccess;  // EACCES, EPERM, EROFS, EISDIR, ETXTBSY, EBUSY and the rest
  }
}

}  // namespace

// A device knows one failure: the printer or port did not take the bytes. A
// stall reaches the user as a fault too, never as a time-out the program
// would wait out; paper out is found through the printer status, not here.
int runtime_code_from_errno(int err, Target target) {
  return target == Target::Disk ? disk_code(err) : rt::kDeviceFault;
}

void throw_errno(int err, Target target, const std::string& what) { throw_errno(err, target, what, what); }

void throw_errno(int err, Target target, const std::string& what, const std::string& subject) {
  throw RuntimeError(runtime_code_from_errno(err, target), what + ": " + std::strerror(err),
                     {FailureCause::Kind::System, err, subject, std::strerror(err)});
}

}  // namespace host
