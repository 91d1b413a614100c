/*
 * Draws the parts of the colour editor's screen straight into the text screen. The chart is fixed,
 * while a sample line takes its colours from the ScreenColours passed in, so it has to be drawn
 * again after a change. Samples and markers share the places in kSamples, which keeps each marker
 * beside its own line.
 */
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
// Markers therefore stand in column 3 for the left samples (5 - 2) and in column 42 for the right
// ones (44 - 2).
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

// Leaves the cursor behind the text and the attribute set; the chart's cells depend on the cursor
// being there.
void print_at(host::TextScreen& screen, int row, int column, std::uint8_t attribute, const Bytes& text) {
  locate(screen, row, column);
  set_colours(screen, attribute);
  screen.print(text);
}

}  // namespace

// Role numbers start at 1, as kSamples does, so no shift is needed.
RoleSample role_sample(Role role) { return kSamples.at(role_number(role)); }

void draw_colour_chart(host::TextScreen& screen) {
  for (int background = 0; background < kBackgrounds; ++background) {
    print_at(screen, kChartRow + background, kChartColumn, screen_attribute(kBrightWhite, background),
             format_picture(texts::kChartLabel, {long{background}}));
    // The cells follow the row's label from wherever the cursor stands, so nothing may move it
    // within this loop.
    for (int foreground = 0; foreground < kForegrounds; ++foreground) {
      set_colours(screen, screen_attribute(foreground, background));
      screen.print(format_picture(texts::kChartCell, {long{foreground}}));
    }
  }
}

void draw_role_sample(host::TextScreen& screen, const ScreenColours& colours, Role role) {
  const RoleSample sample = role_sample(role);
  const int foreground = colours.foreground(role);
  const int background = colours.background(role);
  // The two numbers serve twice, as the line's attribute and as the figures printed in it.
  print_at(
      screen, sample.row, sample.column, screen_attribute(foreground, background),
      format_picture(texts::kSampleLine, {role_name(role) + texts::kSampleDots, long{foreground}, long{background}}));
}

// Black on white, and with the blink bit while edited: on a screen that shows
// bit 7 as a bright background instead, the edited marker turns bright white.
void draw_role_marker(host::TextScreen& screen, Role role, bool editing) {
  const RoleSample sample = role_sample(role);
  std::uint8_t attribute = screen_attribute(kBlack, kWhite);
  if (editing) attribute |= kBlink;
  // Both states write the same cells, so drawing again with editing false is what ends the
  // blinking.
  print_at(screen, sample.row, sample.column - kMarkerOffset, attribute, number_text(role_number(role)));
}

}  // namespace bv::config
