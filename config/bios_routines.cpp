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
std::size_t page_start(const host::TextScreen& screen, int page) {
  if (screen.bios_crtc_port() == host::TextScreen::kMonoCrtc || page <= 0) return 0;
  return static_cast<std::size_t>(page) * screen.bios_page_length();
}

// No retrace is waited for: the emulated adapter shows no snow.
long cell_offset(const host::TextScreen& screen, int row, int column, int page) {
  return ((static_cast<long>(row) - 1) * screen.bios_columns() + (column - 1)) * 2 +
         static_cast<long>(page_start(screen, page));
}

}  // namespace

Equipment equipment(const host::Devices& devices) {
  const host::PortCounts ports = devices.port_counts();
  Equipment equipped;
  equipped.memory_kb = kConventionalMemoryKb;
  equipped.parallel_ports = std::clamp(ports.parallel, 0, kMostParallelPorts);
  equipped.serial_ports = std::clamp(ports.serial, 0, kMostSerialPorts);
  return equipped;
}

void scroll_window(host::TextScreen& screen, ScrollDirection direction, int lines, int attribute, int top_row,
                   int left_column, int bottom_row, int right_column) {
  screen.scroll_window(direction == ScrollDirection::Up ? host::TextScreen::Scroll::Up : host::TextScreen::Scroll::Down,
                       lines, static_cast<std::uint8_t>(attribute & 0xFF), top_row, left_column, bottom_row,
                       right_column);
}

void write_characters(host::TextScreen& screen, const Bytes& text, int row, int column, int page, bool no_snow) {
  (void)no_snow;
  long offset = cell_offset(screen, row, column, page);
  for (unsigned char character : text) {
    if (offset >= 0) screen.poke(static_cast<std::size_t>(offset), character);
    offset += 2;
  }
}

void save_screen(const host::TextScreen& screen, ScreenBuffer& buffer, int page, bool no_snow) {
  (void)no_snow;
  const std::size_t start = page_start(screen, page);
  for (std::size_t cell_byte = 0; cell_byte < buffer.size(); ++cell_byte)
    buffer[cell_byte] = screen.peek(start + cell_byte);
}

void restore_screen(host::TextScreen& screen, const ScreenBuffer& buffer, int page, bool no_snow) {
  (void)no_snow;
  const std::size_t start = page_start(screen, page);
  for (std::size_t cell_byte = 0; cell_byte < buffer.size(); ++cell_byte)
    screen.poke(start + cell_byte, buffer[cell_byte]);
}

}  // namespace bv::config
