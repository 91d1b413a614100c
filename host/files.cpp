#include "host/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/private/disk_errors.h"
#include "host/private/regular_file.h"
#include "host/runtime_error.h"

namespace host {

namespace fs = std::filesystem;

std::uintmax_t file_length(const fs::path& path) { return detail::regular_file_length(path); }

std::string read_whole_file(const fs::path& path) {
  const int fd = detail::open_regular_file(path, O_RDONLY);
  std::string bytes;
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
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

namespace {

// A temporary file beside the target; its leading dot keeps it out of DOS
// directory listings, which take only 8.3 names.
int create_temporary(const fs::path& target, fs::path& temporary) {
  const fs::path folder = target.parent_path();
  const std::string stem = "." + target.filename().string() + "." + std::to_string(::getpid()) + ".";
  for (int attempt = 0;; ++attempt) {
    temporary = folder / (stem + std::to_string(attempt) + ".tmp");
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno == EEXIST && attempt < 1000) continue;
    int err = errno;
    if (err == ENOENT) throw RuntimeError(rt::kPathNotFound, target.string() + ": path not found");
    throw_errno(err, Target::Disk, target.string());
  }
}

int write_all(int fd, const std::string& bytes) {
  std::size_t put = 0;
  while (put < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    put += static_cast<std::size_t>(n);
  }
  return 0;
}

void sync_folder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void replace_file_atomically(const fs::path& path, const std::string& bytes) {
  // A settings file that is a link to a shared one stays a link: its target is replaced.
  fs::path target = path;
  std::error_code ec;
  if (fs::is_symlink(path, ec)) {
    fs::path resolved = fs::canonical(path, ec);
    if (!ec) target = resolved;
  }
  struct stat old {};
  const bool had_old = ::stat(target.c_str(), &old) == 0;
  if (had_old && S_ISDIR(old.st_mode)) throw RuntimeError(rt::kPathFileAccess, target.string() + ": is a folder");

  fs::path temporary;
  int fd = create_temporary(target, temporary);
  int err = 0;
  if (had_old) {
    // The new file keeps the old one's permissions and, where allowed, its
    // owner; a user who may not give it away simply owns the rewritten file.
    if (::fchmod(fd, old.st_mode & 07777) != 0) err = errno;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) errno = 0;
  }
  if (!err) err = write_all(fd, bytes);
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err && errno != EINTR) err = errno;
  if (!err && ::rename(temporary.c_str(), target.c_str()) != 0) err = errno;
  if (err) {
    ::unlink(temporary.c_str());
    throw_errno(err, Target::Disk, target.string());
  }
  sync_folder(target.parent_path());
}

}  // namespace host
