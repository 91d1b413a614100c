#include "preview/bit_rows.h"

namespace bv::preview {

namespace {

bool bit_at(const Bytes& row, std::size_t i) {
  return (static_cast<unsigned char>(row[i / 8]) >> (7 - i % 8) & 1u) != 0;
}

}  // namespace

void thin_bits(Bytes& row, int n) {
  if (n <= 0) return;
  const std::size_t step = static_cast<std::size_t>(n);
  const std::size_t input_bits = row.size() * 8;
  const std::size_t output_bits = input_bits / step;
  // Output byte k only takes input bits at or after bit 8k, so writing it
  // never overwrites a byte that is still to be read.
  for (std::size_t k = 0; k * 8 < output_bits; ++k) {
    unsigned value = 0xFF;
    for (std::size_t b = 0; b < 8 && k * 8 + b < output_bits; ++b)
      if (!bit_at(row, (k * 8 + b + 1) * step - 1)) value &= ~(0x80u >> b);
    row[k] = static_cast<char>(value);
  }
}

void plot_bits(host::GraphicsScreen& screen, const Bytes& row, int y, int x) {
  for (std::size_t i = 0; i < row.size() * 8; ++i, ++x)
    if (!bit_at(row, i)) screen.set_pixel(x, y, 0);
}

}  // namespace bv::preview
