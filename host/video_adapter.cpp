/*
 * Turns the BV_ADAPTER setting into an adapter and answers the three BIOS video queries from that
 * value alone.
 */
#include "host/video_adapter.h"

#include <strings.h>

#include <cstdlib>

namespace host {

namespace {

constexpr int kMonochromeTextMode = 7;
constexpr int kColourTextMode = 3;
constexpr int kColourEga = 1;  // BH = 0, plus one
constexpr int kVgaAnswer = 0x1A;

}  // namespace

VideoAdapter video_adapter_from_environment() {
  const char* v = std::getenv("BV_ADAPTER");
  // Tested before the comparisons because strcasecmp needs a real string; a set but empty variable
  // matches no name and ends at the Vga default below.
  if (v == nullptr) return VideoAdapter::Vga;
  if (strcasecmp(v, "EGA") == 0) return VideoAdapter::Ega;
  if (strcasecmp(v, "CGA") == 0) return VideoAdapter::Cga;
  if (strcasecmp(v, "MONO") == 0) return VideoAdapter::Mono;
  return VideoAdapter::Vga;
}

int bios_video_mode(VideoAdapter adapter) {
  return adapter == VideoAdapter::Mono ? kMonochromeTextMode : kColourTextMode;
}

int ega_information(VideoAdapter adapter) {
  return (adapter == VideoAdapter::Vga || adapter == VideoAdapter::Ega) ? kColourEga : 0;
}

int vga_display_code_answer(VideoAdapter adapter) { return adapter == VideoAdapter::Vga ? kVgaAnswer : 0; }

}  // namespace host
