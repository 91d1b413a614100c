#pragma once
// How the graphics screen reaches the user: written to a PNG file when the
// program ends (--png), or shown in a window while the page is drawn. Keys
// come from the program's keyboard (the terminal or standard input) and, with
// a window, from the window too.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/graphics_screen.h"
#include "host/graphics_window.h"
#include "host/machine.h"

namespace bv::preview {

class Presentation {
 public:
  static Presentation to_png(std::filesystem::path file);
  // Nothing when no window can be opened; why_not then says why.
  static std::optional<Presentation> in_window(const std::string& title, std::string& why_not);

  // Shows a changed screen in the window now; nothing for a PNG.
  void update(const host::GraphicsScreen& screen);
  // A key without waiting: the window's first, then the keyboard's.
  std::optional<host::Key> poll_key(host::Machine& m);
  // Waits for a key. Without a window an exhausted standard input answers
  // Esc; with one, the window is waited on (a key, or closing it).
  host::Key wait_key(host::Machine& m);
  // Writes the PNG file (throws RuntimeError); nothing for a window.
  void finish(const host::GraphicsScreen& screen);
  const std::filesystem::path& png_file() const { return png_file_; }

 private:
  Presentation() = default;
  std::filesystem::path png_file_;
  std::unique_ptr<host::GraphicsWindow> window_;
};

}  // namespace bv::preview
