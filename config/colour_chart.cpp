#include "config/colour_chart.h"

#include <array>

#include "common/machine_routines.h"
#include "common/numbered_table.h"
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

// Roles 1 to 6: three in the left column, three in the right.
constexpr OneBased<RoleSample, kRoleCount> kSamples{{{
    {19, 5},
    {21, 5},
    {23, 5},
    {19, 44},
    {21, 44},
    {23, 44},
}}};

void print_at(host::Machine& m, int row, int column, std::uint8_t attribute, const Bytes& text) {
  locate(m, row, column);
  set_colours(m, attribute);
  m.screen().print(text);
}

}  // namespace

RoleSample role_sample(Role role) { return kSamples.at(role_number(role)); }

void draw_colour_chart(host::Machine& m) {
  for (int b = 0; b < kBackgrounds; ++b) {
    print_at(m, kChartRow + b, kChartColumn, screen_attribute(kBrightWhite, b),
             format_picture(texts::kChartLabel, {long{b}}));
    for (int f = 0; f < kForegrounds; ++f) {
      set_colours(m, screen_attribute(f, b));
      m.screen().print(format_picture(texts::kChartCell, {long{f}}));
    }
  }
}

void draw_role_sample(host::Machine& m, const ScreenColours& colours, Role role) {
  const RoleSample s = role_sample(role);
  const int fg = colours.foreground(role);
  const int bg = colours.background(role);
  print_at(m, s.row, s.column, screen_attribute(fg, bg),
           format_picture(texts::kSampleLine, {role_name(role) + texts::kSampleDots, long{fg}, long{bg}}));
}

// Black on white, and with the blink bit while edited: on a screen that shows
// bit 7 as a bright background instead, the edited marker turns bright white.
void draw_role_marker(host::Machine& m, Role role, bool editing) {
  const RoleSample s = role_sample(role);
  std::uint8_t attribute = screen_attribute(kBlack, kWhite);
  if (editing) attribute |= kBlink;
  print_at(m, s.row, s.column - kMarkerOffset, attribute, number_text(role_number(role)));
}

}  // namespace bv::config
