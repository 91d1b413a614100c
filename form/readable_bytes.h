#pragma once
// Bytes of code page 437 as readable UTF-8 text and back. A byte that is not
// shown as itself is written in braces, by its number ({27}) or its name
// ({ESC}); a run of one such byte as {0*9}; "{{" is a "{". Which bytes show as
// themselves depends on where they stand:
// - in strings (sequences, texts, values): 32..126 and the glyphs of 128..254;
// - in grid rows: every glyph of code page 437, except the attribute markers
//   1..6, 15 and 240, the anchor 127 ({W}, or {S} before shading, where it
//   prints as the shading), 0 and 255;
// - in window texts as in strings, with the window codes named: {FILE} (08h,
//   a file-inclusion window), {RIGHT} (10h), {BREAK} (19h), {JUSTIFY} (1Dh).
#include <string>

#include "common/bytes.h"

namespace bv::form {

enum class Place { String, GridRow, WindowText };

// The most bytes one brace stands for ({NUL*9999}): a source line never
// makes more than about ten thousand bytes of a character it names. Show
// writes a longer run as several braces.
inline constexpr std::size_t kLongestBraceRun = 9999;

// The bytes as UTF-8 text with braces (no quotes around them).
std::string readable(const Bytes& bytes, Place place);
// A string in double quotes; a double quote inside is doubled.
std::string quoted(const Bytes& bytes, Place place = Place::String);

// UTF-8 text with braces back to bytes. Throws SourceError (without a line)
// for a brace that names no byte or a character code page 437 lacks.
Bytes bytes_of(const std::string& text);

}  // namespace bv::form
