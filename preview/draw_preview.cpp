/*
 * Derives the page geometry from mode, settings and form extent, then draws the page by running
 * the three passes in order over one Canvas that they share.
 */
#include "preview/draw_preview.h"

#include "preview/line_art_pass.h"
#include "preview/text_pass.h"
#include "preview/window_pass.h"

namespace bv::preview {

PageGeometry page_geometry_for(host::GraphicsMode mode, const Settings& settings, const FormExtent& extent) {
  return compute_geometry(describe_screen(mode), choose_page_format(settings.landscape, extent),
                          settings.carriage_width);
}

DrawingOutcome draw_preview(const host::Drives& drives, const Loaded& loaded, const PageGeometry& page,
                            host::GraphicsMode mode, host::GraphicsScreen& screen,
                            const std::function<bool()>& poll_abort) {
  screen.set_mode(mode);
  // Has to follow set_mode, which would clear it, and precede the passes, which draw on top of it.
  screen.fill_rectangle(1, 1, page.page_width, page.page_height, kBrightWhite);
  Canvas canvas{screen, page, poll_abort};
  if (line_art_pass(loaded.form, canvas) == DrawingOutcome::Aborted) return DrawingOutcome::Aborted;
  // Each pass starts only when the one before it was completed.
  if (text_pass(loaded, canvas) == DrawingOutcome::Aborted) return DrawingOutcome::Aborted;
  return draw_windows(drives, loaded, canvas);
}

}  // namespace bv::preview
