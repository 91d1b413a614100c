#pragma once
// Screen selection from the adapter probes: VGA first (a VGA also answers the
// EGA probe), then EGA, then any colour adapter.
#include <optional>

#include "host/graphics_screen.h"
#include "host/video_adapter.h"

namespace bv::preview {

struct AdapterAnswers {
  bool vga = false;
  bool ega = false;
  bool colour = false;
};
AdapterAnswers ask_adapter_probes(host::VideoAdapter adapter);

// Nothing without a colour graphics adapter.
std::optional<host::GraphicsMode> select_screen(const AdapterAnswers& answers);

}  // namespace bv::preview
