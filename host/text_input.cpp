/*
 * Reads a regular file in chunks and serves it by byte, by stretch or by line. buffer_ and pos_
 * are shared by all readers, so calls can be mixed freely; fill() runs once pos_ has reached the
 * end of the buffer. A 1Ah byte is never stepped over, so every later read stops there too.
 */
#include "host/text_input.h"

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "host/private/regular_file.h"
#include "host/runtime_error.h"

namespace host {

namespace {
constexpr std::size_t kChunkBytes = 16384;
}  // namespace

TextInput TextInput::open(const std::filesystem::path& path) {
  const int fd = detail::open_regular_file(path, O_RDONLY);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    int err = errno;
    ::close(fd);
    throw_errno(err, Target::Disk, path.string());
  }
  TextInput in;
  in.fd_ = fd;
  in.length_ = static_cast<std::uintmax_t>(st.st_size);
  return in;
}

TextInput::TextInput(TextInput&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      length_(other.length_),
      buffer_(std::move(other.buffer_)),
      pos_(other.pos_),
      eof_(other.eof_) {}

TextInput& TextInput::operator=(TextInput&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    length_ = other.length_;
    buffer_ = std::move(other.buffer_);
    pos_ = other.pos_;
    eof_ = other.eof_;
  }
  return *this;
}

TextInput::~TextInput() {
  if (fd_ >= 0) ::close(fd_);
}

// Replaces the used-up chunk. An empty buffer afterwards is how callers see the physical end; eof_
// then prevents further reads.
void TextInput::fill() {
  buffer_.clear();
  pos_ = 0;
  if (eof_ || fd_ < 0) {
    eof_ = true;
    return;
  }
  buffer_.resize(kChunkBytes);
  ssize_t got = 0;
  do {
    got = ::read(fd_, buffer_.data(), buffer_.size());
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    // errno is saved before other calls can change it, and the buffer is emptied so that its
    // filler bytes are never taken as data.
    int err = errno;
    buffer_.clear();
    throw_errno(err, Target::Disk, "read");
  }
  buffer_.resize(static_cast<std::size_t>(got));
  if (got == 0) eof_ = true;
}

void TextInput::take_until(char stop, std::string& into, std::size_t most) {
  for (;;) {
    if (pos_ >= buffer_.size()) fill();
    if (pos_ >= buffer_.size()) return;
    const char* const first = buffer_.data() + pos_;
    const char* const last = buffer_.data() + buffer_.size();
    const auto length = static_cast<std::size_t>(last - first);
    const char* end = static_cast<const char*>(std::memchr(first, stop, length));
    if (end == nullptr) end = last;
    // Only the bytes before stop are searched, so whichever comes first wins: with stop ',' the
    // text "ab", 1Ah, "c," gives "ab" and stays at the 1Ah.
    if (const void* ended = std::memchr(first, kEndOfText, static_cast<std::size_t>(end - first)))
      end = static_cast<const char*>(ended);
    if (into.size() < most) into.append(first, std::min(static_cast<std::size_t>(end - first), most - into.size()));
    pos_ += static_cast<std::size_t>(end - first);
    // Neither byte was in this chunk: the stretch is used up and the search goes on in the next
    // one.
    if (end == last) continue;
    if (*end == stop) ++pos_;  // 1Ah ends the text and is left, as peek() leaves it
    return;
  }
}

std::string TextInput::read_line() {
  if (at_end()) throw RuntimeError(rt::kInputPastEnd, "input past end of file");
  std::string line;
  for (int c = get(); c >= 0 && c != '\n'; c = get()) {
    if (c == '\r') {
      // peek() refills when CR was the chunk's last byte, so a CR LF split between two chunks
      // still counts as one line end.
      if (peek() == '\n') get();
      break;
    }
    if (line.size() < kLongestText) line += static_cast<char>(c);
  }
  return line;
}

}  // namespace host
