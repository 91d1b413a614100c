/*
 * Measures, identifies and reads host files by path, each call standing alone with no state kept
 * between them.
 */
#include "host/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/private/regular_file.h"
#include "host/runtime_error.h"

namespace host {

namespace fs = std::filesystem;

std::uintmax_t file_length(const fs::path& path) { return detail::regular_file_length(path); }

// stat() follows symbolic links, so two paths that lead to one file give equal device and inode
// pairs.
std::optional<FileId> file_id(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::string read_whole_file(const fs::path& path) {
  const int fd = detail::open_regular_file(path, O_RDONLY);
  std::string bytes;
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    // A signal came before any byte was read; nothing is lost by asking again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, as close() may overwrite errno.
      int err = errno;
      ::close(fd);
      throw_errno(err, Target::Disk, path.string());
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

}  // namespace host
