#include "preview/screen_selection.h"

namespace bv::preview {

namespace {

constexpr int kMonochromeTextMode = 7;
constexpr int kVgaAnswer = 0x1A;

}  // namespace

AdapterAnswers ask_adapter_probes(host::VideoAdapter adapter) {
  AdapterAnswers a;
  a.colour = host::bios_video_mode(adapter) != kMonochromeTextMode;
  a.ega = host::ega_information(adapter) != 0;
  a.vga = host::vga_display_code_answer(adapter) == kVgaAnswer;
  return a;
}

std::optional<host::GraphicsMode> select_screen(const AdapterAnswers& a) {
  if (a.vga) return host::GraphicsMode::Vga16;
  if (a.ega) return host::GraphicsMode::Ega16;
  if (a.colour) return host::GraphicsMode::Cga2;
  return std::nullopt;
}

}  // namespace bv::preview
