#pragma once
// The six screen roles of the colour set (FORM.VID), by the number the file
// gives them, with their names as the colour editor shows them. The roles
// name parts of the drawing pad's screen; the print program uses the drawing
// area as its exit colours and the status line as its message colours.
#include <array>

#include "common/bytes.h"

namespace bv {

enum class Role { DrawingArea = 1, BlockArea, StatusLine, RowColumn, HelpScreen, FileDirectory };
inline constexpr int kRoleCount = 6;
inline constexpr std::array<Role, kRoleCount> kRoles = {Role::DrawingArea, Role::BlockArea,  Role::StatusLine,
                                                        Role::RowColumn,   Role::HelpScreen, Role::FileDirectory};

inline int role_number(Role role) { return static_cast<int>(role); }
// "drawing area", "block area", "status line", "row / column", "help screen",
// "file directory".
Bytes role_name(Role role);

}  // namespace bv
