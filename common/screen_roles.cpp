/*
 * Gives the display name of a screen role.
 */
#include "common/screen_roles.h"

namespace bv {

Bytes role_name(Role role) {
  switch (role) {
    case Role::DrawingArea: return "drawing area";
    case Role::BlockArea: return "block area";
    case Role::StatusLine: return "status line";
    case Role::RowColumn: return "row / column";
    case Role::HelpScreen: return "help screen";
    case Role::FileDirectory: return "file directory";
  }
  // Reached only by a value cast to Role from outside 1 to 6.
  return {};
}

}  // namespace bv
