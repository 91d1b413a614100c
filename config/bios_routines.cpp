#include "config/bios_routines.h"

#include <algorithm>

namespace bv::config {

namespace {

// The equipment word can hold 0-3 parallel and 0-7 serial ports.
constexpr int kMostParallelPorts = 3;
constexpr int kMostSerialPorts = 7;
// What the BIOS memory size service reports for a fully equipped PC.
constexpr int kConventionalMemoryKb = 640;

// Where a page starts in video memory: a monochrome adapter has one page.
std::size_t page_start(const host::TextScreen& s, int page) {
  if (s.bios_crtc_port() == host::TextScreen::kMonoCrtc || page <= 0) return 0;
  return static_cast<std::size_t>(page) * s.bios_page_length();
}

// No retrace is waited for: the emulated adapter shows no snow.
long cell_offset(const host::TextScreen& s, int row, int column, int page) {
  return ((static_cast<long>(row) - 1) * s.bios_columns() + (column - 1)) * 2 + static_cast<long>(page_start(s, page));
}

}  // namespace

Equipment equipment(host::Machine& m) {
  const host::PortCounts ports = m.devices().port_counts();
  Equipment e;
  e.memory_kb = kConventionalMemoryKb;
  e.parallel_ports = std::clamp(ports.parallel, 0, kMostParallelPorts);
  e.serial_ports = std::clamp(ports.serial, 0, kMostSerialPorts);
  return e;
}

void scroll_window(host::Machine& m, ScrollDirection direction, int lines, int attribute, int top_row, int left_column,
                   int bottom_row, int right_column) {
  m.screen().scroll_window(
      direction == ScrollDirection::Up ? host::TextScreen::Scroll::Up : host::TextScreen::Scroll::Down, lines,
      static_cast<std::uint8_t>(attribute & 0xFF), top_row, left_column, bottom_row, right_column);
}

void write_characters(host::Machine& m, const Bytes& text, int row, int column, int page, bool no_snow) {
  (void)no_snow;
  host::TextScreen& s = m.screen();
  long offset = cell_offset(s, row, column, page);
  for (unsigned char c : text) {
    if (offset >= 0) s.poke(static_cast<std::size_t>(offset), c);
    offset += 2;
  }
}

void save_screen(host::Machine& m, ScreenBuffer& buffer, int page, bool no_snow) {
  (void)no_snow;
  const host::TextScreen& s = m.screen();
  const std::size_t start = page_start(s, page);
  for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = s.peek(start + i);
}

void restore_screen(host::Machine& m, const ScreenBuffer& buffer, int page, bool no_snow) {
  (void)no_snow;
  host::TextScreen& s = m.screen();
  const std::size_t start = page_start(s, page);
  for (std::size_t i = 0; i < buffer.size(); ++i) s.poke(start + i, buffer[i]);
}

}  // namespace bv::config
