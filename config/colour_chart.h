#pragma once
// What the colour editor shows: the chart of all 128 foreground and
// background pairs, a sample line for each of the six screen roles in its own
// colours, and the role markers beside them.
#include "common/bytes.h"
#include "common/screen_roles.h"
#include "common/settings.h"
#include "host/text_screen.h"

namespace bv::config {

// Where a role's sample line starts.
struct RoleSample {
  int row = 0;
  int column = 0;
};
RoleSample role_sample(Role role);

// Rows 9 to 16, columns 9 to 76.
void draw_colour_chart(host::TextScreen& screen);
// The role's name and its two colour numbers at its place, in those colours.
void draw_role_sample(host::TextScreen& screen, const ScreenColours& colours, Role role);
// The role's number two columns left of its sample, black on white; blinking
// while the role is being edited.
void draw_role_marker(host::TextScreen& screen, Role role, bool editing);

}  // namespace bv::config
