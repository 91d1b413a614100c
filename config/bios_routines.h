#pragma once
// The configuration program's BIOS and video memory routines: the equipment
// query, the scroll window, the write of characters only, and the copy of
// the whole text screen to a buffer and back. Rows and columns count from 1,
// except at the scroll window, which counts from 0 as the BIOS does. None of
// them checks ranges: callers keep to the screen.
#include <array>
#include <cstdint>

#include "common/bytes.h"
#include "host/devices.h"
#include "host/text_screen.h"

namespace bv::config {

struct Equipment {
  int memory_kb = 0;
  int parallel_ports = 0;  // 0 to 3
  int serial_ports = 0;    // 0 to 7
  bool game_port = false;
};
Equipment equipment(const host::Devices& devices);

enum class ScrollDirection { Up, Down };
// lines 0 clears the window to blanks in attribute.
void scroll_window(host::TextScreen& screen, ScrollDirection direction, int lines, int attribute, int top_row,
                   int left_column, int bottom_row, int right_column);

// Writes the characters of text from (row, column) into video memory; the
// attribute bytes keep their values and the cursor does not move.
void write_characters(host::TextScreen& screen, const Bytes& text, int row, int column, int page, bool no_snow);

// 2000 cells of 80 x 25: character and attribute bytes as video memory holds them.
inline constexpr std::size_t kScreenBytes = 4000;
using ScreenBuffer = std::array<std::uint8_t, kScreenBytes>;
void save_screen(const host::TextScreen& screen, ScreenBuffer& buffer, int page, bool no_snow);
void restore_screen(host::TextScreen& screen, const ScreenBuffer& buffer, int page, bool no_snow);

}  // namespace bv::config
