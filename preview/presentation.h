#pragma once
// How the graphics screen reaches the user: written to a PNG file when the
// program ends (--png), or shown in a window while the page is drawn. A
// window also gives keys; the run flow reads them beside the keyboard's.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/graphics_screen.h"
#include "host/graphics_window.h"

namespace bv::preview {

class Presentation {
 public:
  static Presentation to_png(std::filesystem::path file);
  // Nothing when no window can be opened; why_not then says why.
  static std::optional<Presentation> in_window(const std::string& title, std::string& why_not);

  // Shows a changed screen in the window now; nothing for a PNG.
  void update(const host::GraphicsScreen& screen);
  bool has_window() const { return window_ != nullptr; }
  // A key pressed in the window, waiting at most wait_ms for one; nothing
  // without a window.
  std::optional<host::Key> window_key(int wait_ms = 0);
  // Writes the PNG file (throws RuntimeError); nothing for a window.
  void finish(const host::GraphicsScreen& screen) const;
  const std::filesystem::path& png_file() const { return png_file_; }

 private:
  Presentation() = default;
  std::filesystem::path png_file_;
  std::unique_ptr<host::GraphicsWindow> window_;
};

}  // namespace bv::preview
