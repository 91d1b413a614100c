#pragma once
// Drawing the page: the paper, then the line-art, text and window passes,
// each drawing over what the earlier ones drew.
#include <functional>

#include "common/settings.h"
#include "host/drives.h"
#include "preview/drawing.h"

namespace bv::preview {

// The page format and geometry for the mode, the orientation of the settings
// and the form's extent.
PageGeometry page_geometry_for(host::GraphicsMode mode, const Settings& settings, const FormExtent& extent);

// Sets the mode (which clears the screen) and draws the whole page. The poll
// runs once per grid row, window entry and picture row; when it says the
// abort key was pressed, the drawing stops there and is Aborted, the page
// left as far as it was drawn. Pictures are looked up in the current
// directory of the drives.
DrawingOutcome draw_preview(const host::Drives& drives, const Loaded& loaded, const PageGeometry& page,
                            host::GraphicsMode mode, host::GraphicsScreen& screen,
                            const std::function<bool()>& poll_abort);

}  // namespace bv::preview
