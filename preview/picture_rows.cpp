/*
 * Decodes run-length picture data one row per call. run_length_rows binds a read cursor to the
 * chosen row decoder, and each successful call leaves the cursor at the start of the following
 * row. Rows can therefore only be taken in order, and skipping one means decoding it with keep
 * false.
 */
#include "preview/picture_rows.h"

#include <memory>

namespace bv::preview {

namespace {

constexpr unsigned kPcxRunMark = 0xC0;  // both top bits set: a repeat count
constexpr unsigned kPcxCountMask = 0x3F;
constexpr int kPackBitsNothing = -128;

struct Cursor {
  const Bytes* file = nullptr;
  std::size_t pos = 0;
  bool next(unsigned& byte_value) {
    if (pos >= file->size()) return false;
    byte_value = static_cast<unsigned char>((*file)[pos++]);
    return true;
  }
};

// Writes count copies of value (or, for a literal run, the next count
// bytes) at position, keeping what falls inside the buffer.
void put(Bytes& buffer, std::size_t& position, unsigned value, bool keep) {
  if (keep && position < buffer.size()) buffer[position] = static_cast<char>(value);
  // Advances even when nothing is stored, since the row loops end on position.
  ++position;
}

bool packbits_row(Cursor& in, Bytes& buffer, bool keep) {
  std::size_t position = 0;
  while (position < buffer.size()) {
    unsigned header = 0;
    if (!in.next(header)) return false;
    // The byte is read as a signed number: 254 is -2 and repeats the next byte 3 times, while 2
    // copies the next 3 bytes.
    const int count = header >= 128 ? static_cast<int>(header) - 256 : static_cast<int>(header);
    if (count == kPackBitsNothing) continue;
    if (count < 0) {
      unsigned value = 0;
      if (!in.next(value)) return false;
      for (int i = 0; i < 1 - count; ++i) put(buffer, position, value, keep);
    } else {
      for (int i = 0; i <= count; ++i) {
        unsigned value = 0;
        if (!in.next(value)) return false;
        put(buffer, position, value, keep);
      }
    }
  }
  return true;
}

bool pcx_row(Cursor& in, Bytes& buffer, bool keep) {
  std::size_t position = 0;
  while (position < buffer.size()) {
    unsigned value = 0;
    if (!in.next(value)) return false;
    unsigned count = 1;
    if ((value & kPcxRunMark) == kPcxRunMark) {
      // 0xC3 repeats the next byte 3 times; 0xC0 reads that byte but yields nothing.
      count = value & kPcxCountMask;
      if (!in.next(value)) return false;
    }
    for (unsigned i = 0; i < count; ++i) put(buffer, position, value, keep);
  }
  return true;
}

}  // namespace

std::function<bool(Bytes&, bool)> run_length_rows(const Bytes& file, std::size_t offset, RunCode code) {
  // Copies of the returned function share this cursor and so one reading position. It points to
  // file without owning it.
  auto in = std::make_shared<Cursor>(Cursor{&file, offset});
  if (code == RunCode::PackBits) return [in](Bytes& buffer, bool keep) { return packbits_row(*in, buffer, keep); };
  return [in](Bytes& buffer, bool keep) { return pcx_row(*in, buffer, keep); };
}

}  // namespace bv::preview
