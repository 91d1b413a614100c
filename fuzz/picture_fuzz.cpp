// The preview's picture readers over any bytes: the restricted TIFF reader
// (directory and PackBits rows) and the PCX decoder. Neither may read outside
// the file or its row buffer, and every picture ends: each row that is read
// takes at least one byte of the file or none at all.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "preview/pcx_reader.h"
#include "preview/tiff_reader.h"

namespace {

void require(bool kept, const char* rule) {
  if (kept) return;
  std::fprintf(stderr, "fuzz finding: %s\n", rule);
  std::abort();
}

// Reads every row as the drawing does (some kept, the others read past).
void read_all(bv::preview::PictureRows rows, int dv) {
  bv::Bytes buffer(rows.row_bytes, '\xFF');
  for (int i = 1; i <= rows.height; ++i) {
    if (!rows.next_row(buffer, i % dv == 1)) break;
    require(buffer.size() == rows.row_bytes, "the row buffer never grows or shrinks");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bv::Bytes file(reinterpret_cast<const char*>(data), size);
  const bv::preview::RestrictedTiff tiff = bv::preview::read_tiff_directory(file);
  if (tiff.verdict == bv::preview::TiffVerdict::Restricted) {
    require(tiff.width >= 0 && tiff.width <= 0xFFFF && tiff.length >= 0 && tiff.length <= 0xFFFF,
            "sizes are 16-bit numbers");
    read_all(bv::preview::restricted_tiff_rows(file, tiff), 7);
  }
  if (auto pcx = bv::preview::read_pcx(file)) read_all(*pcx, 5);
  return 0;
}
