/*
 * Converts single characters between Unicode and the bytes of field values, and names characters
 * for messages. value_byte and value_character go opposite ways over the host's code page table,
 * and both settle the double quote and the control codes before they trust that table. They are
 * not full inverses: 01h is kept on the way in but yields nothing on the way out. composed
 * searches a small table of its own for a letter and its mark.
 */
#include "common/unicode_cp437.h"

#include <array>
#include <cstdio>

#include "common/form_codes.h"
#include "host/cp437.h"

namespace bv {

namespace {

constexpr char32_t kDoubleQuote = U'"';
constexpr char32_t kTab = U'\t';
constexpr char32_t kLineFeed = U'\n';
constexpr char32_t kCarriageReturn = U'\r';
constexpr char32_t kDelete = 0x7F;

bool is_control_byte(std::uint8_t byte) { return byte < 0x20 || byte == kDelete; }

// The precomposed letters of Latin-1, which hold every accented letter of
// code page 437, as a capital and a combining mark; each small letter is its
// capital's 20h further on. The small y with diaeresis has its capital
// elsewhere in Unicode, and so a line of its own.
struct Composition {
  char32_t letter;
  char32_t mark;
  char32_t composed;
};

constexpr char32_t kGrave = 0x300, kAcute = 0x301, kCircumflex = 0x302, kTilde = 0x303, kDiaeresis = 0x308,
                   kRing = 0x30A, kCedilla = 0x327;

constexpr std::array<Composition, 27> kCapitals = {{
    {U'A', kGrave, 0xC0},     {U'A', kAcute, 0xC1},      {U'A', kCircumflex, 0xC2}, {U'A', kTilde, 0xC3},
    {U'A', kDiaeresis, 0xC4}, {U'A', kRing, 0xC5},       {U'C', kCedilla, 0xC7},    {U'E', kGrave, 0xC8},
    {U'E', kAcute, 0xC9},     {U'E', kCircumflex, 0xCA}, {U'E', kDiaeresis, 0xCB},  {U'I', kGrave, 0xCC},
    {U'I', kAcute, 0xCD},     {U'I', kCircumflex, 0xCE}, {U'I', kDiaeresis, 0xCF},  {U'N', kTilde, 0xD1},
    {U'O', kGrave, 0xD2},     {U'O', kAcute, 0xD3},      {U'O', kCircumflex, 0xD4}, {U'O', kTilde, 0xD5},
    {U'O', kDiaeresis, 0xD6}, {U'U', kGrave, 0xD9},      {U'U', kAcute, 0xDA},      {U'U', kCircumflex, 0xDB},
    {U'U', kDiaeresis, 0xDC}, {U'Y', kAcute, 0xDD},      {U'y', kDiaeresis, 0xFF},
}};

constexpr char32_t kCapitalToSmall = 0x20;

}  // namespace

ValueByte value_byte(char32_t code_point) {
  if (code_point == 0) return {CharacterFate::Nul, 0};
  // Tested before the range below 80h, which would otherwise keep the quote as its own byte 22h.
  if (code_point == kDoubleQuote) return {CharacterFate::Kept, kQuoteStandIn};
  // The control characters are the control bytes of the same numbers.
  if (code_point < 0x80) return {CharacterFate::Kept, static_cast<std::uint8_t>(code_point)};
  const std::optional<std::uint8_t> byte = host::unicode_to_cp437(code_point);
  if (!byte) return {CharacterFate::NotInCodePage, 0};
  if (*byte == kQuoteStandIn) return {CharacterFate::QuoteStandIn, 0};
  if (is_control_byte(*byte)) return {CharacterFate::ControlGlyph, 0};
  return {CharacterFate::Kept, *byte};
}

std::optional<char32_t> value_character(std::uint8_t byte) {
  // Has to come before the table lookup, which would give 247 its glyph U+2248 instead of the
  // quote.
  if (byte == kQuoteStandIn) return kDoubleQuote;
  // These three are control bytes too, so they must return before the next test drops them.
  if (byte == kTab || byte == kLineFeed || byte == kCarriageReturn) return byte;
  if (is_control_byte(byte) || byte == kDoubleQuote) return std::nullopt;
  return host::cp437_to_unicode(byte);
}

bool is_combining_mark(char32_t code_point) { return code_point >= 0x300 && code_point <= 0x36F; }

std::optional<char32_t> composed(char32_t letter, char32_t mark) {
  for (const Composition& c : kCapitals) {
    if (c.mark != mark) continue;
    if (c.letter == letter) return c.composed;
    // Only capitals have a small letter 20h further on; the table's one small letter, y, must not
    // be shifted again.
    const bool capital = c.letter >= U'A' && c.letter <= U'Z';
    // Small e (65h) with an acute matches the row of E: 45h + 20h = 65h, and C9h + 20h gives E9h.
    if (capital && c.letter + kCapitalToSmall == letter) return c.composed + kCapitalToSmall;
  }
  // Reached when no row fits, as for capital Y with a diaeresis, which the table leaves out.
  return std::nullopt;
}

std::string character_name(char32_t code_point) {
  // The longest result is U+ with eight hexadecimal digits and the closing zero, 11 characters in
  // all.
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(code_point));
  // Surrogates and numbers past 10FFFF belong here as well, since they have no valid UTF-8 form to
  // show.
  const bool invisible = code_point < 0x20 || (code_point >= 0x7F && code_point <= 0xA0) ||
                         (code_point >= 0x200B && code_point <= 0x200F) ||
                         (code_point >= 0x2028 && code_point <= 0x202E) ||
                         (code_point >= 0x2060 && code_point <= 0x206F) || code_point == 0xFEFF ||
                         (code_point >= 0xFFF9 && code_point <= 0xFFFB) ||
                         (code_point >= 0xD800 && code_point <= 0xDFFF) || code_point > 0x10FFFF;
  if (invisible) return number;
  std::string shown;
  if (is_combining_mark(code_point)) host::append_utf8(shown, 0x25CC);
  host::append_utf8(shown, code_point);
  return std::string(number) + " (" + shown + ")";
}

}  // namespace bv
