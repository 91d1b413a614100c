#include "preview/presentation.h"

#include "host/png_file.h"

namespace bv::preview {

namespace {

constexpr int kWindowWaitMs = 20;  // the terminal's keys are looked at in between

}  // namespace

Presentation Presentation::to_png(std::filesystem::path file) {
  Presentation p;
  p.png_file_ = std::move(file);
  return p;
}

std::optional<Presentation> Presentation::in_window(const std::string& title, std::string& why_not) {
  std::unique_ptr<host::GraphicsWindow> w = host::GraphicsWindow::open(title, why_not);
  if (!w) return std::nullopt;
  Presentation p;
  p.window_ = std::move(w);
  return p;
}

void Presentation::update(const host::GraphicsScreen& screen) {
  if (window_) window_->show(screen);
}

std::optional<host::Key> Presentation::poll_key(host::Machine& m) {
  if (window_)
    if (std::optional<host::Key> k = window_->poll_key()) return k;
  return m.poll_key();
}

host::Key Presentation::wait_key(host::Machine& m) {
  if (!window_) return m.wait_key();
  m.present();
  for (;;) {
    if (std::optional<host::Key> k = window_->poll_key(kWindowWaitMs)) return *k;
    if (!m.keyboard_ended())
      if (std::optional<host::Key> k = m.poll_key()) return *k;
  }
}

void Presentation::finish(const host::GraphicsScreen& screen) {
  if (!png_file_.empty()) host::write_png_file(png_file_, screen);
}

}  // namespace bv::preview
