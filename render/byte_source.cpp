/*
 * Serves a byte stream through one window, data_ from at_ to end_, which fill() tops up for the
 * other methods. Bytes held in memory count as already ended, so they are read where they lie,
 * need no buffer and must outlive the source.
 */
#include "render/byte_source.h"

#include <algorithm>
#include <cstring>

namespace bv::render {

namespace {

constexpr std::size_t kBlock = 64 * 1024;

}  // namespace

ByteSource::ByteSource(std::string_view bytes) : data_(bytes.data()), end_(bytes.size()), ended_(true) {}

ByteSource::ByteSource(Reader reader) : reader_(std::move(reader)) {}

int ByteSource::get_slow() { return fill(1) ? static_cast<unsigned char>(data_[at_++]) : -1; }

bool ByteSource::fill(std::size_t count) {
  count = std::min(count, kLongestLook);
  if (end_ - at_ >= count) return true;
  if (ended_) return false;
  // What was read past goes; what is held moves to the front.
  const std::size_t held = end_ - at_;
  // The extra block leaves the reader more than 64 KiB of room even after the held bytes: a
  // request for one byte makes a buffer of 128 KiB.
  const std::size_t wanted = std::max(count, kBlock) + kBlock;
  if (capacity_ < wanted) {
    auto larger = std::make_unique_for_overwrite<char[]>(wanted);
    if (held > 0) std::memcpy(larger.get(), data_ + at_, held);
    buffer_ = std::move(larger);
    capacity_ = wanted;
  } else if (at_ > 0 && held > 0) {
    std::memmove(buffer_.get(), data_ + at_, held);
  }
  // Adding at_ before it is cleared keeps position() unchanged.
  offset_ += at_;
  at_ = 0;
  end_ = held;
  data_ = buffer_.get();
  // Reading stops once enough is held, so a pipe is not waited on for more.
  while (end_ < count && !ended_) {
    const std::size_t got = reader_(buffer_.get() + end_, capacity_ - end_);
    if (got == 0) ended_ = true;
    end_ += got;
  }
  return end_ >= count;
}

std::string_view ByteSource::look(std::size_t count) {
  fill(count);
  return std::string_view(data_ + at_, std::min(count, end_ - at_));
}

void ByteSource::advance(std::size_t count) { at_ += std::min(count, end_ - at_); }

std::uint64_t ByteSource::skip(std::uint64_t count) {
  std::uint64_t skipped = 0;
  while (skipped < count && fill(1)) {
    const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(count - skipped, end_ - at_));
    at_ += step;
    skipped += step;
  }
  return skipped;
}

}  // namespace bv::render
