/*
 * Maps record numbers to byte offsets in one open descriptor and moves whole records with
 * positioned reads and writes. No file position is kept between calls, so records can be visited
 * in any order. The object owns the descriptor: a move hands it over and leaves -1 behind, which
 * the destructor and close() take as nothing to close.
 */
#include "host/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include "host/private/regular_file.h"
#include "host/runtime_error.h"

namespace host {

namespace {

off_t record_offset(std::uintmax_t record, std::size_t record_length) {
  constexpr std::uintmax_t kMaxOffset = INT64_MAX;
  // Dividing the limit avoids an overflow in the product below. The division relies on open()
  // having refused length 0. With length 128, record 1 starts at 0 and record 3 at 256.
  if (record < 1 || record - 1 > kMaxOffset / record_length)
    throw RuntimeError(rt::kBadRecordNumber, "bad record number " + std::to_string(record));
  return static_cast<off_t>((record - 1) * record_length);
}

}  // namespace

RecordFile RecordFile::open(const std::filesystem::path& path, std::size_t record_length, Mode mode) {
  if (record_length == 0) throw RuntimeError(rt::kIllegalFunctionCall, "record length 0");
  // RANDOM access creates a missing file; reading one that is not there is "file not found".
  const int fd = detail::open_regular_file(path, mode == Mode::Read ? O_RDONLY : O_RDWR | O_CREAT);
  RecordFile file;
  file.fd_ = fd;
  file.record_length_ = record_length;
  return file;
}

RecordFile::RecordFile(RecordFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), record_length_(other.record_length_) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  // Without this test a self-move would close the descriptor and then keep its number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    record_length_ = other.record_length_;
  }
  return *this;
}

// A failed close goes unnoticed here; only close() reports it.
RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

// Counts bytes, not records.
std::uintmax_t RecordFile::length() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) throw_errno(errno, Target::Disk, "file length");
  return static_cast<std::uintmax_t>(st.st_size);
}

std::string RecordFile::read(std::uintmax_t record) {
  const off_t offset = record_offset(record, record_length_);
  std::string bytes(record_length_, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::pread(fd_, bytes.data() + got, bytes.size() - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw_errno(errno, Target::Disk, "read record " + std::to_string(record));
    // End of file: a 100-byte file with 64-byte records gives 36 bytes for record 2 and an empty
    // string for record 3.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

void RecordFile::write(std::uintmax_t record, const std::string& bytes) {
  if (fd_ < 0 || (::fcntl(fd_, F_GETFL) & O_ACCMODE) == O_RDONLY)
    throw RuntimeError(rt::kBadFileMode, "file not open for writing");
  const off_t offset = record_offset(record, record_length_);
  // With length 4, "ABCDEF" goes out as "ABCD", and "A" is followed by three zero bytes.
  std::string rec = bytes.substr(0, record_length_);
  rec.resize(record_length_, '\0');
  std::size_t put = 0;
  while (put < rec.size()) {
    ssize_t n = ::pwrite(fd_, rec.data() + put, rec.size() - put, offset + static_cast<off_t>(put));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw_errno(errno, Target::Disk, "write record " + std::to_string(record));
    if (n == 0) throw RuntimeError(rt::kDiskFull, "write record " + std::to_string(record) + ": disk full");
    put += static_cast<std::size_t>(n);
  }
}

void RecordFile::close() {
  if (fd_ < 0) return;
  // Cleared before the call, so a throw cannot lead the destructor to close the same number again.
  int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) throw_errno(errno, Target::Disk, "close");
}

}  // namespace host
