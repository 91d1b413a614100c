#pragma once
// The preview's form loading, from the current directory of the drives (the
// data directory when the switch to it succeeded): the grid of a 170-byte
// form file with its extent and its text windows, or a plain-text form. The
// field files are never read, and every window entry with a type is kept: the
// preview makes no anchor test.
#include <optional>

#include "common/form_model.h"
#include "host/drives.h"
#include "preview/page_geometry.h"

namespace bv::preview {

// The form as the preview draws it: the grid and the window table, and the
// extent that chooses the page format (0 and 0 for a plain-text form).
struct PreviewForm {
  FormModel model;
  FormExtent extent;
};

// file_name is the form's file name (".FRM" added to a name without ".").
// Nothing when the ".FRM" file is missing (the program ends); a missing
// plain-text form gives an empty grid. A read that fails leaves the rest of
// that file unread.
std::optional<PreviewForm> load_preview_form(const host::Drives& drives, const Bytes& file_name);

}  // namespace bv::preview
