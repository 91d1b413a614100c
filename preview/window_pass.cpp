#include "preview/window_pass.h"

namespace bv::preview {

void draw_windows(const Loaded& loaded, Canvas& canvas) {
  for (int e = 0; e < kWindowCount; ++e) {
    (void)loaded.form.window(e);
    canvas.poll_abort();
  }
}

}  // namespace bv::preview
