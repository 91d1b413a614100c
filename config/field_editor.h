#pragma once
// The one-line text editor of the configuration program. It edits a text in
// place from the cursor, in the colours set when it is called, in overwrite
// mode (Ins opens a blank), and never lets the text grow past the end of the
// screen row: the maximum length is 80 - the starting column.
#include "common/bytes.h"
#include "host/key.h"
#include "host/machine.h"

namespace bv::config {

// Returns the key that ended editing:
// - Esc: text is as it was passed in; escape becomes true.
// - Enter: the edited text without trailing blanks, at least one byte long
//   (an emptied field gives one blank); escape becomes false.
// - Up or Down: the edited text with its trailing position, untrimmed;
//   escape is left as the caller set it.
host::Key field_editor(host::Machine& m, Bytes& text, bool& escape);

}  // namespace bv::config
