#pragma once
// The characters of field values between Unicode and code page 437, both
// ways: what a character of a CSV file becomes in a data record, and how a
// record's byte shows in one. The one table of code page 437 is the host's
// (host/cp437.h); this adds what field values make of it:
// - the double quote is 247 (a data file's items cannot hold one, and 247 is
//   printed as the double quote), so U+2248, the glyph of 247, prints as
//   something else and has no place of its own;
// - the glyphs of the control bytes (U+263A for 01h, U+2302 for 7Fh) would
//   reach the printer as control codes, so they have none either; the
//   control characters themselves (tab, line ends) are their own bytes;
// - a letter followed by a combining accent, as some systems write "é", is
//   the accented letter.
#include <cstdint>
#include <optional>
#include <string>

namespace bv {

enum class CharacterFate {
  Kept,           // the byte below
  NotInCodePage,  // code page 437 has no such character
  ControlGlyph,   // its place is a control byte, which does not print as it
  QuoteStandIn,   // U+2248: its place, 247, stands for the double quote
  Nul,            // U+0000: no text holds it
};

struct ValueByte {
  CharacterFate fate = CharacterFate::Kept;
  std::uint8_t byte = 0;  // when kept
};

// The byte a character of a value becomes in a field value.
ValueByte value_byte(char32_t code_point);

// The character a field value's byte shows as in a CSV file: 247 the double
// quote, tab, CR and LF themselves, the others their glyph; nothing for a
// byte that no character of a CSV file becomes (00h, the double quote's own
// 22h, the other control bytes, which would act on a terminal).
std::optional<char32_t> value_character(std::uint8_t byte);

// Combining marks (U+0300 to U+036F) and the precomposed letter a letter
// and one of them make, when Unicode has one.
bool is_combining_mark(char32_t code_point);
std::optional<char32_t> composed(char32_t letter, char32_t mark);

// A character as a message names it, in UTF-8: "U+20AC (€)"; a control or
// formatting character, which would not show or would act on a terminal, by
// its number alone; a combining mark on a dotted circle.
std::string character_name(char32_t code_point);

}  // namespace bv
