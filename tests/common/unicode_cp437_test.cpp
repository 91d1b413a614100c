/*
 * Checks the mapping between single bytes of a field value and Unicode characters. value_character
 * gives the character for a byte or none, value_byte goes the other way and says why a character
 * was refused, and composed joins a letter with a combining mark.
 */
#include "common/unicode_cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace bv {
namespace {

// What bvform shows of a field value reads back as the same bytes, and the
// bytes it cannot show are exactly those no character of a CSV file becomes.
TEST(UnicodeCp437, EveryByteACsvFileShowsReadsBackAsItself) {
  std::set<int> unshown;
  for (int b = 0; b < 256; ++b) {
    const std::optional<char32_t> character = value_character(static_cast<std::uint8_t>(b));
    if (!character) {
      unshown.insert(b);
      continue;
    }
    const ValueByte back = value_byte(*character);
    EXPECT_EQ(back.fate, CharacterFate::Kept) << b;
    EXPECT_EQ(back.byte, b) << b;
  }
  // Byte 22h has no character because the quotation mark belongs to byte 247 here.
  std::set<int> expected = {0x22, 0x7F};
  for (int b = 0; b < 0x20; ++b)
    if (b != '\t' && b != '\n' && b != '\r') expected.insert(b);
  EXPECT_EQ(unshown, expected);
}

TEST(UnicodeCp437, WhatAValueCharacterBecomes) {
  struct Case {
    char32_t character;
    CharacterFate fate;
    int byte;
  };
  // Since 247 stands for the quotation mark, U+2248, its usual character in code page 437, is
  // refused instead of being turned into a quote.
  for (const Case& c : {Case{U'"', CharacterFate::Kept, 247}, {U'é', CharacterFate::Kept, 0x82},
                        {U'\u00a0', CharacterFate::Kept, 0xFF}, {U'\t', CharacterFate::Kept, 9},
                        {U'\u2248', CharacterFate::QuoteStandIn, 0}, {U'\u263a', CharacterFate::ControlGlyph, 0},
                        {U'\u2302', CharacterFate::ControlGlyph, 0}, {U'\u20ac', CharacterFate::NotInCodePage, 0},
                        {U'\u00e3', CharacterFate::NotInCodePage, 0}, {0, CharacterFate::Nul, 0}}) {
    const ValueByte v = value_byte(c.character);
    EXPECT_EQ(v.fate, c.fate) << static_cast<unsigned>(c.character);
    EXPECT_EQ(v.byte, c.byte) << static_cast<unsigned>(c.character);
  }
  EXPECT_EQ(composed(U'e', 0x301), U'é');
  // Ý is not in code page 437, so composing does not depend on the page.
  EXPECT_EQ(composed(U'Y', 0x301), U'Ý');
  EXPECT_EQ(composed(U'y', 0x308), U'ÿ');
  EXPECT_EQ(composed(U'N', 0x303), U'Ñ');
  EXPECT_EQ(composed(U'x', 0x301), std::nullopt);
}

}  // namespace
}  // namespace bv
