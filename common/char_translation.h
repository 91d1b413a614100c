#pragma once
// The translations the output paths apply to text before it is sent: the
// national letters 128..175, the literal-print prefix before bytes the
// printer would take as control codes, and the shading anchors.
#include "common/bytes.h"
#include "common/char_tables.h"

namespace bv {

// Text runs and window lines on the character and laser paths, field lines on
// the laser path: the national table, the composed letters (accent,
// backspace, letter) or, for type 7, the literal-print prefix before 128..159.
Bytes translate_national_char_path(const CharTables& tables, const Bytes& text);
// Text runs, window lines and field lines on the dot-matrix path, field lines
// on the character path: the national table for types 0 and 5, the Epson
// national sets for type 3, unchanged otherwise.
Bytes translate_national_dot_path(const CharTables& tables, const Bytes& text);
// The same two in place, for text made again for every form (field lines).
void translate_national_char_path_in_place(const CharTables& tables, Bytes& text);
void translate_national_dot_path_in_place(const CharTables& tables, Bytes& text);
// The literal-print prefix before every byte 0..31 and 128..159 (character
// path), or before every byte 0..31 (laser path).
Bytes prefix_control_bytes(const CharTables& tables, const Bytes& text);
Bytes prefix_low_bytes(const CharTables& tables, const Bytes& text);
// A window anchor in front of shading becomes that shading.
Bytes expand_shading_anchors(Bytes row);

}  // namespace bv
