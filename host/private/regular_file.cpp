#include "host/private/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/private/disk_errors.h"
#include "host/runtime_error.h"

namespace host::detail {

namespace fs = std::filesystem;

namespace {

// Throws 75 for anything that is not a regular file.
void require_regular(const struct stat& st, const fs::path& path) {
  if (S_ISDIR(st.st_mode)) throw RuntimeError(rt::kPathFileAccess, path.string() + ": is a folder");
  if (!S_ISREG(st.st_mode)) throw RuntimeError(rt::kPathFileAccess, path.string() + ": is not a regular file");
}

}  // namespace

int open_regular_file(const fs::path& path, int flags, mode_t mode) {
  // Looked at before it is opened: opening a device can have effects of its own.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0)
    require_regular(st, path);
  else if (!(errno == ENOENT && (flags & O_CREAT)))
    throw_open_error(errno, path);

  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
  if (fd < 0) throw_open_error(errno, path);
  try {
    // What was opened may have been put there since it was looked at.
    if (::fstat(fd, &st) != 0) throw_errno(errno, Target::Disk, path.string());
    require_regular(st, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::uintmax_t regular_file_length(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) throw_open_error(errno, path);
  require_regular(st, path);
  return static_cast<std::uintmax_t>(st.st_size);
}

// Only a name that is not there is missing; any other failure (no
// permission, too many open files, a medium error) leaves a file that exists
// and whose open reports its own error.
FileState file_state_of(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
  if (S_ISDIR(st.st_mode)) return FileState::Missing;
  if (!S_ISREG(st.st_mode)) return FileState::Unreadable;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
  ::close(fd);
  return FileState::Readable;
}

}  // namespace host::detail
