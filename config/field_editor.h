#pragma once
// The one-line text editor of the configuration program. It edits a text from
// the cursor, in the colours set when it is called, in overwrite mode (Ins
// opens a blank), and never lets the text grow past the end of the screen
// row: the maximum length is 80 - the starting column.
#include "common/bytes.h"
#include "host/console.h"
#include "host/key.h"
#include "host/text_screen.h"

namespace bv::config {

struct EditedText {
  // Esc: the text as it was passed in. Enter: the edited text without
  // trailing blanks, at least one byte long (an emptied field gives one
  // blank). Up or Down: the edited text with its trailing position, untrimmed.
  Bytes text;
  // The key that ended editing: Esc, Enter, Up or Down.
  host::Key key;
  bool escaped() const { return key.ch == host::key::kEsc; }
};

EditedText field_editor(host::TextScreen& screen, const host::Console& console, const Bytes& text);

}  // namespace bv::config
