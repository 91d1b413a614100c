#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include "host/files.h"
#include "host/private/disk_errors.h"
#include "host/runtime_error.h"

namespace host {

namespace {
constexpr std::size_t kChunkBytes = 16384;
constexpr int kEndOfText = 0x1A;
}  // namespace

TextInput TextInput::open(const std::filesystem::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rbe");
  if (!file) detail::throw_open_error(errno, path);
  struct stat st {};
  if (::fstat(fileno(file), &st) != 0) {
    int err = errno;
    std::fclose(file);
    throw_errno(err, Target::Disk, path.string());
  }
  if (S_ISDIR(st.st_mode)) {
    std::fclose(file);
    throw RuntimeError(rt::kPathFileAccess, path.string() + ": is a folder");
  }
  TextInput in;
  in.file_ = file;
  in.length_ = S_ISREG(st.st_mode) ? static_cast<std::uintmax_t>(st.st_size) : 0;
  return in;
}

TextInput::TextInput(TextInput&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)),
      length_(other.length_),
      buffer_(std::move(other.buffer_)),
      pos_(other.pos_),
      eof_(other.eof_) {}

TextInput& TextInput::operator=(TextInput&& other) noexcept {
  if (this != &other) {
    if (file_) std::fclose(file_);
    file_ = std::exchange(other.file_, nullptr);
    length_ = other.length_;
    buffer_ = std::move(other.buffer_);
    pos_ = other.pos_;
    eof_ = other.eof_;
  }
  return *this;
}

TextInput::~TextInput() {
  if (file_) std::fclose(file_);
}

void TextInput::fill() {
  buffer_.clear();
  pos_ = 0;
  if (eof_ || !file_) {
    eof_ = true;
    return;
  }
  buffer_.resize(kChunkBytes);
  std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  buffer_.resize(got);
  if (got > 0) return;
  if (std::ferror(file_)) {
    int err = errno;
    std::clearerr(file_);
    throw_errno(err, Target::Disk, "read");
  }
  eof_ = true;
}

int TextInput::peek() {
  if (pos_ >= buffer_.size()) fill();
  if (pos_ >= buffer_.size()) return -1;
  int c = static_cast<unsigned char>(buffer_[pos_]);
  return c == kEndOfText ? -1 : c;
}

int TextInput::get() {
  int c = peek();
  if (c >= 0) ++pos_;
  return c;
}

bool TextInput::at_end() { return peek() < 0; }

std::string TextInput::read_line() {
  if (at_end()) throw RuntimeError(rt::kInputPastEnd, "input past end of file");
  std::string line;
  for (int c = get(); c >= 0 && c != '\n'; c = get()) {
    if (c == '\r') {
      if (peek() == '\n') get();
      break;
    }
    line += static_cast<char>(c);
  }
  return line;
}

}  // namespace host
