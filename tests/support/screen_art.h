#pragma once
// A region of the graphics screen as text, one character per pixel, so that
// a failing test shows the picture: '#' black, '+' light grey, '.' white,
// other colours as their hexadecimal digit.
#include <string>

#include "host/graphics_screen.h"

namespace bvtest {

inline std::string screen_art(const host::GraphicsScreen& s, int x0, int y0, int x1, int y1) {
  std::string out;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const int p = s.pixel(x, y);
      out += p == 0 ? '#' : p == 7 ? '+' : p == 15 ? '.' : "0123456789ABCDEF"[p];
    }
    out += '\n';
  }
  return out;
}

// A screen in the mode, all white (the paper everywhere).
inline host::GraphicsScreen white_screen(host::GraphicsMode mode = host::GraphicsMode::Vga16) {
  host::GraphicsScreen s;
  s.set_mode(mode);
  s.fill_rectangle(0, 0, s.width() - 1, s.height() - 1, 15);
  return s;
}

}  // namespace bvtest
