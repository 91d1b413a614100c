/*
 * Turns bit-image data, which arrives column by column, into horizontal strokes on the page. Both
 * public printing functions hand print_pins a small function that says where a pin's bit lies in a
 * column; print_pins gathers one row of dots per pin, draw_pin_row fills a rectangle for each run,
 * and the carriage is then moved past the image. The position is read while drawing, so it must
 * not move before the last row is done.
 */
#include "render/escp_bit_image.h"

#include <cstdint>
#include <vector>

namespace bv::render {

namespace {

// One row of pins: a run of set dots is one stroke of the head, as wide as
// from the first dot to the far edge of the last.
void draw_pin_row(EscpState& state, const std::vector<std::uint8_t>& dots, double top, double density,
                  double pin_pitch) {
  const double column_width = kUnitsPerInch / density;
  const double left = state.carriage.sheet_x(state.carriage.x());
  std::size_t column = 0;
  while (column < dots.size()) {
    if (!dots[column]) {
      ++column;
      continue;
    }
    const std::size_t first = column;
    while (column < dots.size() && dots[column]) ++column;
    const double x = left + static_cast<double>(first) * column_width;
    // The columns give the distance from the first dot to the last, and one pin pitch is added for
    // the last dot itself. Dots 3 to 5 at 60 per inch with a 1/72 inch pitch make 2/60 + 1/72
    // inch; a lone dot is one pitch wide.
    const double width = static_cast<double>(column - 1 - first) * column_width + pin_pitch;
    state.carriage.page().dots.fill(x, top, width, pin_pitch);
  }
}

struct PinBit {
  int byte_in_column = 0;
  unsigned char mask = 0;
};

// Every pin row of the image, from the top of the print position.
template <typename PinToBit>
void print_pins(EscpState& state, const BitImageMode& mode, int pins, int columns, std::string_view data,
                PinToBit pin_to_bit) {
  const double top = state.carriage.sheet_y();
  std::vector<std::uint8_t> dots(static_cast<std::size_t>(columns));
  for (int pin = 0; pin < pins; ++pin) {
    const PinBit bit = pin_to_bit(pin);
    bool any = false;
    for (int column = 0; column < columns; ++column) {
      // Pin 10 of column 5 in a three-byte mode is found in byte 5 * 3 + 1 = 16, under mask 0x20.
      const std::size_t at = static_cast<std::size_t>(column) * static_cast<std::size_t>(mode.bytes_per_column) +
                             static_cast<std::size_t>(bit.byte_in_column);
      // Dots beyond the end of the data count as not set, so short data leaves the rest blank.
      const bool set = at < data.size() && (static_cast<unsigned char>(data[at]) & bit.mask) != 0;
      dots[static_cast<std::size_t>(column)] = set ? 1 : 0;
      any = any || set;
    }
    if (any) draw_pin_row(state, dots, top + pin * mode.pin_pitch, mode.density, mode.pin_pitch);
  }
  // Moves by the columns announced, even if the data was short or blank, so that what follows on
  // the line keeps its place.
  state.carriage.move_by(columns * kUnitsPerInch / mode.density);
}

}  // namespace

std::optional<BitImageMode> bit_image_mode(int mode, DotMatrixModel model) {
  // The model affects the eight-pin pitch alone; the modes from 32 up have the same pitch for
  // every model.
  const double eight_pin = kUnitsPerInch / (model == DotMatrixModel::Epson24Pin ? 60 : 72);
  const double fine = kUnitsPerInch / 180;
  const double finest = kUnitsPerInch / 360;
  switch (mode) {
    case 0: return BitImageMode{60, 1, eight_pin};
    case 1: return BitImageMode{120, 1, eight_pin};
    case 2: return BitImageMode{120, 1, eight_pin};
    case 3: return BitImageMode{240, 1, eight_pin};
    case 4: return BitImageMode{80, 1, eight_pin};
    case 5: return BitImageMode{72, 1, eight_pin};
    case 6: return BitImageMode{90, 1, eight_pin};
    case 7: return BitImageMode{144, 1, eight_pin};
    case 32: return BitImageMode{60, 3, fine};
    case 33: return BitImageMode{120, 3, fine};
    case 38: return BitImageMode{90, 3, fine};
    case 39: return BitImageMode{180, 3, fine};
    case 40: return BitImageMode{360, 3, fine};
    case 64: return BitImageMode{60, 6, finest};
    case 65: return BitImageMode{120, 6, finest};
    case 70: return BitImageMode{90, 6, finest};
    case 71: return BitImageMode{180, 6, finest};
    case 72: return BitImageMode{360, 6, finest};
    case 73: return BitImageMode{360, 6, finest};
    default: return std::nullopt;
  }
}

void print_bit_image(EscpState& state, const BitImageMode& mode, int columns, std::string_view data) {
  print_pins(state, mode, 8 * mode.bytes_per_column, columns, data, [](int pin) {
    return PinBit{pin / 8, static_cast<unsigned char>(0x80 >> (pin % 8))};
  });
}

void print_nine_pin_image(EscpState& state, double density, int columns, std::string_view data) {
  const BitImageMode mode{density, 2, kUnitsPerInch / 72};
  print_pins(state, mode, 9, columns, data, [](int pin) {
    // Pins 0 to 7 fill the first byte from its top bit down; the low seven bits of the second byte
    // are not looked at.
    return pin == 8 ? PinBit{1, 0x80} : PinBit{0, static_cast<unsigned char>(0x80 >> pin)};
  });
}

}  // namespace bv::render
