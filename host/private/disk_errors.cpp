/*
 * Turns a failed open, or a folder found where a file was wanted, into a run-time error that names
 * the path and a cause. Error numbers travel as plain values, since later calls may change errno.
 */
#include "host/private/disk_errors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/private/access_reason.h"
#include "host/runtime_error.h"

namespace host::detail {

namespace fs = std::filesystem;

void throw_open_error(int err, const fs::path& path) {
  // For a/b.txt, ENOENT with no folder a is path not found; if a exists, the general error below
  // applies, as it does for a bare b.txt, which has no parent to check.
  if (err == ENOENT && path.has_parent_path()) {
    std::error_code ec;
    if (!fs::is_directory(path.parent_path(), ec))
      throw RuntimeError(rt::kPathNotFound, path.string() + ": path not found",
                         {FailureCause::Kind::System, ENOENT, path.string(),
                          "the folder " + path.parent_path().string() + " is missing"});
  }
  if (err == EACCES || err == ENXIO)
    throw RuntimeError(runtime_code_from_errno(err, Target::Disk), path.string() + ": " + std::strerror(err),
                       {FailureCause::Kind::System, err, path.string(),
                        err == EACCES ? refused_access_reason(path.string()) : no_reader_reason(path.string())});
  throw_errno(err, Target::Disk, path.string());
}

void refuse_directory(int fd, const fs::path& path) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Kept before close, which may overwrite errno.
    int err = errno;
    ::close(fd);
    throw_errno(err, Target::Disk, path.string());
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    throw RuntimeError(rt::kPathFileAccess, path.string() + ": is a folder",
                       {FailureCause::Kind::System, EISDIR, path.string(), "is a folder"});
  }
}

}  // namespace host::detail
