#include "preview/bit_rows.h"

namespace bv::preview {

namespace {

bool bit_at(const Bytes& row, std::size_t bit) {
  return (static_cast<unsigned char>(row[bit / 8]) >> (7 - bit % 8) & 1u) != 0;
}

}  // namespace

void thin_bits(Bytes& row, int step) {
  if (step <= 0) return;
  const std::size_t every = static_cast<std::size_t>(step);
  const std::size_t input_bits = row.size() * 8;
  const std::size_t output_bits = input_bits / every;
  // Output byte k only takes input bits at or after bit 8k, so writing it
  // never overwrites a byte that is still to be read.
  for (std::size_t output = 0; output * 8 < output_bits; ++output) {
    unsigned value = 0xFF;
    for (std::size_t bit = 0; bit < 8 && output * 8 + bit < output_bits; ++bit)
      if (!bit_at(row, (output * 8 + bit + 1) * every - 1)) value &= ~(0x80u >> bit);
    row[output] = static_cast<char>(value);
  }
}

void plot_bits(host::GraphicsScreen& screen, const Bytes& row, int y, int x) {
  for (std::size_t bit = 0; bit < row.size() * 8; ++bit, ++x)
    if (!bit_at(row, bit)) screen.set_pixel(x, y, 0);
}

}  // namespace bv::preview
