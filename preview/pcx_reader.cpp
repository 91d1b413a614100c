/*
 * Checks a PCX header held in memory, takes the picture's size from it and leaves the rows to
 * run_length_rows, which decodes them on demand.
 */
#include "preview/pcx_reader.h"

namespace bv::preview {

namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kBitsPerPixel = 3;
constexpr std::size_t kXmin = 4, kYmin = 6, kXmax = 8, kYmax = 10;
constexpr std::size_t kPlanes = 65;
constexpr std::size_t kBytesPerPlaneLine = 66;

// The unsigned casts keep bytes from 0x80 up positive: 0x80, 0x02 gives 640.
int le16(const Bytes& file, std::size_t offset) {
  return static_cast<unsigned char>(file[offset]) | static_cast<unsigned char>(file[offset + 1]) << 8;
}

}  // namespace

std::optional<PictureRows> read_pcx(const Bytes& file) {
  if (file.size() < kHeaderSize) return std::nullopt;
  const int planes = static_cast<unsigned char>(file[kPlanes]);
  const int bits = static_cast<unsigned char>(file[kBitsPerPixel]);
  if (planes != 1 || bits != 1) return std::nullopt;
  PictureRows rows;
  // Both corners belong to the picture: Xmin 0 and Xmax 639 make 640 pixels.
  rows.width = le16(file, kXmax) - le16(file, kXmin) + 1;
  rows.height = le16(file, kYmax) - le16(file, kYmin) + 1;
  if (rows.width <= 0 || rows.height <= 0) return std::nullopt;
  rows.row_bytes = static_cast<std::size_t>(planes * le16(file, kBytesPerPlaneLine));
  // The row function keeps a pointer to file, so file must outlive rows.
  rows.next_row = run_length_rows(file, kHeaderSize, RunCode::Pcx);
  return rows;
}

}  // namespace bv::preview
