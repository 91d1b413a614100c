/*
 * Reads bytes from standard input or a named path and identifies a regular file by device and
 * inode. The descriptor, its ownership flag and the name used in error texts travel together:
 * open() sets them, a move hands them on, and only an owned descriptor is closed.
 */
#include "host/stream_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/runtime_error.h"

namespace host {

namespace {

std::optional<FileId> id_of(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

StreamInput StreamInput::open(const std::string& path) {
  StreamInput input;
  if (path.empty() || path == "-") {
    input.fd_ = STDIN_FILENO;
    input.name_ = "standard input";
    // A closed standard input is found now, before any file the program
    // opens could take its number.
    if (::fcntl(STDIN_FILENO, F_GETFD) < 0) throw_errno(errno, Target::Disk, input.name_);
    return input;
  }
  input.name_ = path;
  input.fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (input.fd_ < 0) {
    if (errno == ENOENT) throw RuntimeError(rt::kFileNotFound, path + ": file not found");
    throw_errno(errno, Target::Disk, path);
  }
  // Standard input returned above without this flag, so destroying or reassigning its stream
  // leaves descriptor 0 open.
  input.owned_ = true;
  struct stat st {};
  // Opening a folder read-only succeeds, so it has to be caught here and not at the first read.
  if (::fstat(input.fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(input.fd_);
    // The throw destroys input; -1 keeps its destructor from closing the same number again.
    input.fd_ = -1;
    throw RuntimeError(rt::kPathFileAccess, path + ": is a folder");
  }
  return input;
}

// The member defaults (-1, not owned) are in place first, so the assignment finds nothing to
// close.
StreamInput::StreamInput(StreamInput&& other) noexcept { *this = std::move(other); }

StreamInput& StreamInput::operator=(StreamInput&& other) noexcept {
  if (this == &other) return *this;
  if (owned_ && fd_ >= 0) ::close(fd_);
  fd_ = other.fd_;
  owned_ = other.owned_;
  name_ = std::move(other.name_);
  other.fd_ = -1;
  other.owned_ = false;
  return *this;
}

StreamInput::~StreamInput() {
  if (owned_ && fd_ >= 0) ::close(fd_);
}

std::size_t StreamInput::read_some(char* buffer, std::size_t room) {
  for (;;) {
    const ssize_t got = ::read(fd_, buffer, room);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw_errno(errno, Target::Disk, name_);
  }
}

std::optional<FileId> StreamInput::file() const { return id_of(fd_); }

std::optional<FileId> standard_output_id() { return id_of(STDOUT_FILENO); }

}  // namespace host
