#pragma once
// A TrueType font cut down to the glyphs a document uses, for embedding in
// a PDF: the glyph numbers stay as they are (the PDF names glyphs by
// them), every glyph not used is left empty, and the tables a PDF reader
// does not need (the character maps, names, kerning) are left out.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "render/private/font_faces.h"

namespace bv::render {

// The font file of the subset; empty when the face is no TrueType font
// with outlines.
std::optional<std::string> truetype_subset(FT_Face face, const std::set<FT_UInt>& glyphs);

}  // namespace bv::render
