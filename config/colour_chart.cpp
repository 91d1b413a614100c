#include "config/colour_chart.h"

#include <array>

#include "common/numeric.h"
#include "common/picture.h"
#include "config/config_texts.h"
#include "config/screen_parts.h"

namespace bv::config {

namespace {

constexpr int kChartRow = 9;
constexpr int kChartColumn = 9;
constexpr int kBackgrounds = 8;
constexpr int kForegrounds = 16;
constexpr int kBrightWhite = 15;
constexpr int kBlack = 0;
constexpr int kWhite = 7;
constexpr std::uint8_t kBlink = 0x80;
constexpr int kMarkerOffset = 2;

const std::array<RoleSample, kRoleCount> kSamples = {{
    {"drawing area", 19, 5},
    {"block area", 21, 5},
    {"status line", 23, 5},
    {"row / column", 19, 44},
    {"help screen", 21, 44},
    {"file directory", 23, 44},
}};

void print_at(host::Machine& m, int row, int column, std::uint8_t attribute, const Bytes& text) {
  locate(m, row, column);
  set_colours(m, attribute);
  m.screen().print(text);
}

}  // namespace

const RoleSample& role_sample(int role) { return kSamples[static_cast<std::size_t>(role - 1)]; }

void draw_colour_chart(host::Machine& m) {
  for (int b = 0; b < kBackgrounds; ++b) {
    print_at(m, kChartRow + b, kChartColumn, colour_attribute(kBrightWhite, b),
             format_picture(texts::kChartLabel, {long{b}}));
    for (int f = 0; f < kForegrounds; ++f) {
      set_colours(m, colour_attribute(f, b));
      m.screen().print(format_picture(texts::kChartCell, {long{f}}));
    }
  }
}

void draw_role_sample(host::Machine& m, const ScreenColours& colours, int role) {
  const RoleSample& s = role_sample(role);
  const int fg = colours.foreground(role);
  const int bg = colours.background(role);
  print_at(m, s.row, s.column, colour_attribute(fg, bg),
           format_picture(texts::kSampleLine, {s.name + texts::kSampleDots, long{fg}, long{bg}}));
}

// Black on white, and with the blink bit while edited: on a screen that shows
// bit 7 as a bright background instead, the edited marker turns bright white.
void draw_role_marker(host::Machine& m, int role, bool editing) {
  const RoleSample& s = role_sample(role);
  std::uint8_t attribute = colour_attribute(kBlack, kWhite);
  if (editing) attribute |= kBlink;
  print_at(m, s.row, s.column - kMarkerOffset, attribute, number_text(role));
}

}  // namespace bv::config
