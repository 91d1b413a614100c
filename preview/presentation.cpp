/*
 * Delivers the drawn screen either to a window or to a PNG file. The factory used fills in just
 * one of window_ and png_file_, and the other methods test that member to see whether the call
 * concerns them.
 */
#include "preview/presentation.h"

#include "host/png_file.h"

namespace bv::preview {

Presentation Presentation::to_png(std::filesystem::path file) {
  Presentation presentation;
  presentation.png_file_ = std::move(file);
  return presentation;
}

std::optional<Presentation> Presentation::in_window(const std::string& title, std::string& why_not) {
  std::unique_ptr<host::GraphicsWindow> window = host::GraphicsWindow::open(title, why_not);
  if (!window) return std::nullopt;
  Presentation presentation;
  presentation.window_ = std::move(window);
  return presentation;
}

void Presentation::update(const host::GraphicsScreen& screen) {
  if (window_) window_->show(screen);
}

std::optional<host::Key> Presentation::window_key(int wait_ms) {
  // Returns at once here, without waiting wait_ms.
  if (!window_) return std::nullopt;
  return window_->poll_key(wait_ms);
}

void Presentation::finish(const host::GraphicsScreen& screen) const {
  if (!png_file_.empty()) host::write_png_file(png_file_, screen);
}

}  // namespace bv::preview
