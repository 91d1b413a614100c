#pragma once
// The restricted TIFF reader: one strip of 1-bit PackBits rows, with its
// image directory at offset 8 (the 8-byte header is otherwise not looked
// at). The directory's entry count is at offset 8, its 12-byte entries
// (tag, field type, count, value; little-endian) follow; the reader acts on
// tags 255 (SubfileType, must be 1), 256 (ImageWidth), 257 (ImageLength),
// 258 (BitsPerSample, must be 1), 259 (Compression, must be 32773),
// 273 (StripOffsets), 277 (SamplesPerPixel, must be 1) and 284
// (PlanarConfiguration, must be 1), in the order they come, comparing values
// as 32-bit numbers and using their low 16 bits. The photometric tag is not
// read: a 0 bit is black.
//
// What the reader cannot take as its format describes it is left to libtiff:
// a big-endian file or a directory elsewhere, no SubfileType, a compression
// other than PackBits, more than one bit per pixel or sample, planes, several
// strips, and values above 65535.
#include <optional>

#include "preview/picture_rows.h"

namespace bv::preview {

enum class TiffVerdict { Restricted, Unsupported };

struct RestrictedTiff {
  TiffVerdict verdict = TiffVerdict::Unsupported;
  int width = 0;
  int length = 0;
  std::size_t strip_offset = 0;
};

RestrictedTiff read_tiff_directory(const Bytes& file);

// The rows of a picture the restricted reader takes; the file must outlive them.
PictureRows restricted_tiff_rows(const Bytes& file, const RestrictedTiff& tiff);

// Bytes of the row buffer for a width: the whole part of width / 8 + 0.9.
std::size_t row_buffer_bytes(int width);

}  // namespace bv::preview
