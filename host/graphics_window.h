#pragma once
// The graphics screen shown in a window on the user's display (X11 or
// Wayland), through SDL2. The picture keeps the 4:3 shape of the monitors the
// modes were made for, so the pixels of the EGA and CGA modes are drawn taller
// than wide; the window can be resized. Its keys are keys of the program:
// closing the window counts as Esc, for that poll and every one after it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/graphics_screen.h"
#include "host/key.h"

namespace host {

class GraphicsWindow {
 public:
  // Null when there is no display to open a window on; why_not then says why.
  static std::unique_ptr<GraphicsWindow> open(const std::string& title, std::string& why_not);
  ~GraphicsWindow();
  GraphicsWindow(const GraphicsWindow&) = delete;
  GraphicsWindow& operator=(const GraphicsWindow&) = delete;

  // Shows the screen now, unless it did not change since it was last shown.
  void show(const GraphicsScreen& screen);
  // A key pressed in the window, waiting at most wait_ms for one.
  std::optional<Key> poll_key(int wait_ms = 0);

  struct Parts;

 private:
  explicit GraphicsWindow(std::unique_ptr<Parts> parts);
  void repaint();
  std::optional<Key> handle_events(int wait_ms);

  std::unique_ptr<Parts> p_;
};

}  // namespace host
