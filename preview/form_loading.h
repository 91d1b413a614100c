#pragma once
// The preview's form loading, from the current directory (the data directory
// when the switch to it succeeded): the grid of a 170-byte form file with its
// extent and its text windows, or a plain-text form. The field files are
// never read, and every window entry with a type is kept: the preview makes
// no anchor test.
#include "common/form_model.h"
#include "host/machine.h"
#include "preview/page_geometry.h"

namespace bv::preview {

enum class FormLoad { Loaded, FormFileMissing };

// A missing ".FRM" file is FormFileMissing (the program ends); a missing
// plain-text form leaves the grid empty. A read that fails leaves the rest of
// that file unread.
// file_name is the form's file name (".FRM" added to a name without ".").
FormLoad load_preview_form(host::Machine& m, const Bytes& file_name, FormModel& form, FormExtent& extent);

}  // namespace bv::preview
