// Replacing a settings file: the new bytes are written to a file beside the
// old one, which is then renamed over it, so a full disk or a crash never
// leaves a half-written file.
#include "host/replace_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>

#include "host/runtime_error.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// A temporary left by a save that never finished is removed by a later save
// once its writer has ended, or at the latest after this long.
constexpr auto kStaleAfter = std::chrono::minutes(10);

fs::path folder_of(const fs::path& target) { return target.has_parent_path() ? target.parent_path() : fs::path("."); }

// The temporaries of target are named ".NAME.<pid>.<n>.tmp": the leading dot
// keeps them out of DOS directory listings, which take only 8.3 names, and the
// writer's process number tells a later run whether the save is still going on.
std::string temporary_prefix(const fs::path& target) { return "." + target.filename().string() + "."; }

fs::path temporary_name(const fs::path& target, int attempt) {
  return folder_of(target) /
         (temporary_prefix(target) + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp");
}

bool all_digits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The writer of a temporary of target, or nothing when name is none.
std::optional<pid_t> writer_of(const std::string& name, const fs::path& target) {
  const std::string prefix = temporary_prefix(target);
  const std::string suffix = ".tmp";
  if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
    return std::nullopt;
  const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  const std::size_t dot = middle.find('.');
  if (dot == std::string::npos || !all_digits(middle.substr(0, dot)) || !all_digits(middle.substr(dot + 1)) || dot > 9)
    return std::nullopt;
  return static_cast<pid_t>(std::stol(middle.substr(0, dot)));
}

bool is_stale(const struct stat& st, pid_t writer) {
  if (writer == ::getpid()) return true;  // this process writes one temporary at a time
  if (::kill(writer, 0) != 0 && errno == ESRCH) return true;
  const auto modified = std::chrono::system_clock::from_time_t(st.st_mtime);
  return std::chrono::system_clock::now() - modified > kStaleAfter;
}

// Only our own regular files are ever removed.
void remove_stale_temporaries(const fs::path& target) {
  std::error_code ec;
  for (fs::directory_iterator it(folder_of(target), ec), end; !ec && it != end; it.increment(ec)) {
    auto writer = writer_of(it->path().filename().string(), target);
    if (!writer) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    if (is_stale(st, *writer)) ::unlink(it->path().c_str());
  }
}

// Linux says ENOENT for a missing folder and also for a folder that makes no
// new files (/proc, /sys): only the first is "path not found".
[[noreturn]] void throw_for(int err, const fs::path& target) {
  if (err == ENOENT) {
    std::error_code ec;
    if (fs::is_directory(folder_of(target), ec))
      throw RuntimeError(rt::kPathFileAccess,
                         target.string() + ": the folder " + folder_of(target).string() + " takes no new files");
    throw RuntimeError(rt::kPathNotFound, target.string() + ": path not found");
  }
  throw_errno(err, Target::Disk, target.string());
}

// A file without a name in the target's folder (O_TMPFILE), where the file
// system has them and /proc can link one in: a kill before it is linked in
// leaves nothing behind. -1 when there is none to be had.
int open_unnamed(const fs::path& target) {
  if (::access("/proc/self/fd", X_OK) != 0) return -1;
  return ::open(folder_of(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// Gives the unnamed file fd a temporary name. Returns 0 or the errno.
int link_in(int fd, const fs::path& target, fs::path& temporary) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    temporary = temporary_name(target, attempt);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != EEXIST) break;
  }
  int err = errno;
  temporary.clear();
  return err;
}

int create_named(const fs::path& target, fs::path& temporary) {
  for (int attempt = 0;; ++attempt) {
    temporary = temporary_name(target, attempt);
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno == EEXIST && attempt < 1000) continue;
    int err = errno;
    temporary.clear();
    throw_for(err, target);
  }
}

void discard(int fd, const fs::path& temporary) {
  ::close(fd);
  if (!temporary.empty()) ::unlink(temporary.c_str());
}

void sync_folder(const fs::path& target) {
  int fd = ::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes bytes at offset; 0 or the errno.
int write_all_at(int fd, const std::string& bytes, off_t offset) {
  std::size_t put = 0;
  while (put < bytes.size()) {
    ssize_t n = ::pwrite(fd, bytes.data() + put, bytes.size() - put, offset + static_cast<off_t>(put));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    put += static_cast<std::size_t>(n);
  }
  return 0;
}

// The first `size` bytes of the file (fewer when it is shorter).
std::string read_prefix(int fd, std::size_t size) {
  std::string bytes(size, '\0');
  std::size_t got = 0;
  while (got < size) {
    ssize_t n = ::pread(fd, bytes.data() + got, size - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

// A file whose owner a new file could not be given is rewritten where it is,
// as DOS rewrote it: the owner stays, at the price of the safety of a rename.
// The room a longer file needs is taken before any byte is overwritten, and a
// write that fails puts back the old bytes it overwrote, so that only a disk
// that fails again at once leaves the file damaged.
void rewrite_in_place(const fs::path& target, const std::string& bytes) {
  int fd = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0 && errno == EACCES) fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) throw_for(errno, target);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    throw_for(err, target);
  }
  const std::string old = read_prefix(fd, bytes.size());
  int err = 0;
  if (static_cast<std::uintmax_t>(st.st_size) < bytes.size()) {
    err = ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
    if (err == EOPNOTSUPP || err == EINVAL) err = 0;  // a file system without it: the write finds out
  }
  if (!err) err = write_all_at(fd, bytes, 0);
  if (err) {
    if (write_all_at(fd, old, 0) == 0) ::ftruncate(fd, st.st_size);
    ::close(fd);
    throw_for(err, target);
  }
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) err = errno;
  if (!err && ::fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err && errno != EINTR) err = errno;
  if (err) throw_for(err, target);
}

// A settings file is replaced only where it could be opened for writing:
// the rename must not go around a protection the file itself has.
void check_replaceable(const fs::path& target, const struct stat& old) {
  if (S_ISDIR(old.st_mode)) throw RuntimeError(rt::kPathFileAccess, target.string() + ": is a folder");
  if (!S_ISREG(old.st_mode)) throw RuntimeError(rt::kPathFileAccess, target.string() + ": is not a regular file");
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) throw_errno(errno, Target::Disk, target.string());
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
  if (had_old) check_replaceable(target, old);
  remove_stale_temporaries(target);

  fs::path temporary;
  int fd = open_unnamed(target);
  const bool unnamed = fd >= 0;
  if (!unnamed) fd = create_named(target, temporary);
  int err = 0;
  if (had_old) {
    // The new file gets the old one's owner first (which may clear set-id
    // bits), then its mode.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      discard(fd, temporary);
      rewrite_in_place(target, bytes);
      return;
    }
    if (::fchmod(fd, old.st_mode & 07777) != 0) err = errno;
  }
  if (!err) err = write_all_at(fd, bytes, 0);
  if (!err && ::fsync(fd) != 0) err = errno;
  if (!err && unnamed) err = link_in(fd, target, temporary);
  if (::close(fd) != 0 && !err && errno != EINTR) err = errno;
  if (!err && ::rename(temporary.c_str(), target.c_str()) != 0) err = errno;
  if (err) {
    if (!temporary.empty()) ::unlink(temporary.c_str());
    throw_for(err, target);
  }
  sync_folder(target);
}

}  // namespace host
