/*
 * Decides whether a TIFF is simple enough for the built-in row reader, and sets that reader up.
 * The directory scan collects width, length and strip offset while flags record each condition;
 * the verdict turns to Restricted only at the end, so an early return leaves the file Unsupported.
 * The row source then starts from the collected values, so the verdict has to be checked first.
 */
#include "preview/tiff_reader.h"

namespace bv::preview {

namespace {

constexpr std::size_t kDirectoryOffset = 8;
constexpr std::size_t kEntrySize = 12;
constexpr std::uint32_t kLowHalf = 0xFFFF;

enum Tag : std::uint32_t {
  kSubfileType = 255,
  kImageWidth = 256,
  kImageLength = 257,
  kBitsPerSample = 258,
  kCompression = 259,
  kStripOffsets = 273,
  kSamplesPerPixel = 277,
  kPlanarConfiguration = 284,
};
constexpr std::uint32_t kPackBits = 32773;

// Little-endian: the highest byte is taken first and shifted up, so bytes 05 80 give 0x8005, which
// is 32773. The caller makes sure that the bytes exist.
std::uint32_t le(const Bytes& file, std::size_t offset, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(file[offset + static_cast<std::size_t>(i)]);
  return value;
}

// A well-formed TIFF header that puts the directory somewhere the reader
// does not look, or asks for big-endian numbers.
bool header_says_elsewhere(const Bytes& file) {
  if (file.size() < 8) return false;
  // The length 4 is given because the literal holds a zero byte, which would otherwise end it
  // early.
  if (file.compare(0, 4, "MM\0*", 4) == 0) return true;
  return file.compare(0, 4, "II*\0", 4) == 0 && le(file, 4, 4) != kDirectoryOffset;
}

}  // namespace

// Rounds up to whole bytes: width 8 gives 1.9, so 1 byte; width 9 gives 2.025, so 2.
std::size_t row_buffer_bytes(int width) { return width <= 0 ? 0 : static_cast<std::size_t>(width / 8.0 + 0.9); }

RestrictedTiff read_tiff_directory(const Bytes& file) {
  RestrictedTiff tiff;
  if (header_says_elsewhere(file) || file.size() < kDirectoryOffset + 2) return tiff;
  const std::uint32_t entries = le(file, kDirectoryOffset, 2);
  bool subfile = false, packbits = false, fits = true, requirements = true, single_strip = true;
  for (std::uint32_t i = 0; i < entries; ++i) {
    const std::size_t at_entry = kDirectoryOffset + 2 + kEntrySize * i;
    // Two entries, for example, need 10 + 24 = 34 bytes.
    if (at_entry + kEntrySize > file.size()) return tiff;  // a directory cut short
    const std::uint32_t tag = le(file, at_entry, 2);
    const std::uint32_t count = le(file, at_entry + 4, 4);
    const std::uint32_t value = le(file, at_entry + 8, 4);
    switch (tag) {
      case kSubfileType: subfile = value == 1; break;
      // A width of 65536 is stored as 0, but fits turns false and stays so, which rules out the
      // Restricted verdict.
      case kImageWidth: tiff.width = static_cast<int>(value & kLowHalf), fits &= value <= kLowHalf; break;
      case kImageLength: tiff.length = static_cast<int>(value & kLowHalf), fits &= value <= kLowHalf; break;
      case kBitsPerSample: requirements &= value == 1; break;
      case kCompression: packbits = value == kPackBits; break;
      case kStripOffsets:
        tiff.strip_offset = value & kLowHalf;
        fits &= value <= kLowHalf;
        single_strip = count == 1;
        break;
      case kSamplesPerPixel: requirements &= value == 1; break;
      case kPlanarConfiguration: requirements &= value == 1; break;
      default: break;
    }
  }
  // SubfileType and Compression must have been present, as their flags start false; the other
  // conditions start true and fail only on a contrary entry.
  if (subfile && packbits && fits && requirements && single_strip) tiff.verdict = TiffVerdict::Restricted;
  return tiff;
}

PictureRows restricted_tiff_rows(const Bytes& file, const RestrictedTiff& tiff) {
  PictureRows rows;
  rows.width = tiff.width;
  rows.height = tiff.length;
  rows.row_bytes = row_buffer_bytes(tiff.width);
  rows.next_row = run_length_rows(file, tiff.strip_offset, RunCode::PackBits);
  return rows;
}

}  // namespace bv::preview
