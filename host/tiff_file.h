#pragma once
// TIFF pictures of every kind through libtiff (any byte order, directory
// place, strips or tiles, compression, bit depth and photometric
// interpretation), as rows of 1-bit pixels: each row (width + 7) / 8 bytes,
// most significant bit first, a 0 bit black. Black shows black whatever the
// photometric interpretation says; grey and colour pixels darker than half
// intensity are black.
#include <optional>
#include <string>
#include <vector>

namespace host {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::string> rows;
};

// Nothing when libtiff cannot read the bytes or the picture is larger than
// 100 million pixels.
std::optional<Bitmap> decode_tiff(const std::string& bytes);

}  // namespace host
