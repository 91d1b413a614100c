/*
 * Asks the display hardware three independent yes/no questions and turns the answers into one
 * graphics mode, or none. More than one answer may be true at once, so the order of the tests
 * decides.
 */
#include "preview/screen_selection.h"

namespace bv::preview {

namespace {

constexpr int kMonochromeTextMode = 7;
constexpr int kVgaAnswer = 0x1A;

}  // namespace

AdapterAnswers ask_adapter_probes(host::VideoAdapter adapter) {
  AdapterAnswers answers;
  // Mode 7 alone counts as monochrome; mode 3, for example, gives true.
  answers.colour = host::bios_video_mode(adapter) != kMonochromeTextMode;
  answers.ega = host::ega_information(adapter) != 0;
  answers.vga = host::vga_display_code_answer(adapter) == kVgaAnswer;
  return answers;
}

std::optional<host::GraphicsMode> select_screen(const AdapterAnswers& answers) {
  if (answers.vga) return host::GraphicsMode::Vga16;
  if (answers.ega) return host::GraphicsMode::Ega16;
  if (answers.colour) return host::GraphicsMode::Cga2;
  return std::nullopt;
}

}  // namespace bv::preview
