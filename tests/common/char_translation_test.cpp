// The national translations of both paths, the literal-print prefix and the
// shading anchors.
#include "common/char_translation.h"

#include <gtest/gtest.h>

#include "common/char_tables.h"
#include "tests/support/test_support.h"

namespace bv {
namespace {

// Two bytes long, so that a translation which puts down just part of the sequence fails.
const Bytes kPrefix = "\x1B\x5C";  // a two-byte literal-print sequence
// The escape sequence that selects a national character set on the dot path; the number of the set
// follows as one byte.
const Bytes kEscR = "\x1BR";

Bytes row(std::initializer_list<int> codes) {
  Bytes s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

CharTables selected(int national_type, const Bytes& custom = {}) {
  CharTables t = build_filters();
  EXPECT_TRUE(select_tables(t, 0, national_type, custom));
  // The prefix is put in after the selection, so the expected bytes below depend on this constant
  // alone.
  t.literal_prefix = kPrefix;
  return t;
}

TEST(NationalCharPath, TypeSevenPrefixesTheUpperControlRange) {
  const CharTables t = selected(7);
  // The prefix goes before 128 to 159 alone. 130, 159 and 128 get one each, while 160, the letter,
  // 127 and 247 go out as they are; 247 does not turn into a quote for this type.
  EXPECT_BYTES_EQ(kPrefix + row({130}) + row({160, 'a'}) + kPrefix + row({159}) + kPrefix +
                      row({128, 127, 247}),
                  translate_national_char_path(t, row({130, 160, 'a', 159, 128, 127, 247})));

  CharTables no_prefix = t;
  no_prefix.literal_prefix.clear();
  EXPECT_BYTES_EQ(row({130, 160}), translate_national_char_path(no_prefix, row({130, 160})));
}

TEST(NationalCharPath, WithoutComposeTheNationalTableApplies) {
  const CharTables t = selected(0);
  // Type 0 takes each byte from the national table: 128 is C, 130 is e, the anchor is a blank and
  // 247 is the double quote.
  EXPECT_BYTES_EQ(Bytes("Ce \"x"), translate_national_char_path(t, row({128, 130, 127, 247, 'x'})));
  const CharTables latin = selected(9);
  // 0xE9 and 0xF1 are the ISO 8859-1 codes of the letters that code page 437 has at 130 and 164.
  EXPECT_BYTES_EQ(row({0xE9, 0xF1}), translate_national_char_path(latin, row({130, 164})));
}

TEST(NationalCharPath, ComposedLetters) {
  struct Case {
    int type;
    Bytes in, out;
  };
  // Type 4 sends the accent and then the letter with nothing between them. Types 3 and 6 strike
  // the accent, step back with 08h and strike the letter over it, so 128 under type 6 is a comma,
  // 08h and C. With a blank for the accent, the letter goes alone and without a backspace.
  for (const Case& c : {
           // Type 4 printers put the non-spacing accent over the next letter.
           Case{4, row({130}), row({0xC2, 0x65})},
           Case{4, row({128, 'a'}), row({0xCB, 'C', 'a'})},
           Case{4, row({145}), row({0xF1})},  // no accent: the letter alone
           Case{6, row({128}), row({',', 0x08, 'C'})},
           Case{6, row({129}), row({0x81, 0x08, 'u'})},  // 129..175 keep their own value as accent
           Case{3, row({129}), row({0x7D, 0x08, '2'})},
           Case{3, row({166}), row({'0'})},
           // Bytes below 128 pass unchanged, the anchor too.
           Case{4, row({'A', 127, 31}), row({'A', 127, 31})},
           // Past the accented letters nothing is composed, so nothing doubles.
           Case{4, row({224, 248}), row({224, 248})},
           Case{6, row({196, 247}), row({196, '"'})},
       }) {
    const CharTables t = selected(c.type);
    EXPECT_BYTES_EQ(c.out, translate_national_char_path(t, c.in)) << "type " << c.type;
  }
}

TEST(NationalDotPath, TypeThreeSelectsTheNationalSetPerLetter) {
  const CharTables t = selected(3);
  // Set 2 is selected for the one character 0x7D, and set 0 comes back right after it, so the text
  // that follows is not read in the wrong set.
  EXPECT_BYTES_EQ(kEscR + row({0x02, 0x7D}) + kEscR + row({0x00}),
                  translate_national_dot_path(t, row({129})));
  // A letter that lies in set 0 itself is still wrapped in both sequences.
  EXPECT_BYTES_EQ(Bytes("a") + kEscR + row({0x00, 'C'}) + kEscR + row({0x00}) + "b",
                  translate_national_dot_path(t, row({'a', 128, 'b'})));
  // Only the accented letters have a national set; the rest is sent as it is.
  EXPECT_BYTES_EQ(row({127, 176, 224, 247, 255}),
                  translate_national_dot_path(t, row({127, 176, 224, 247, 255})));
}

TEST(NationalDotPath, TableOrUnchangedByType) {
  const Bytes in = row({130, 127, 247, 'q'});
  EXPECT_BYTES_EQ(Bytes("e \"q"), translate_national_dot_path(selected(0), in));
  // The custom table is three bytes long and 0x99 is its third, so it lands on code 130. The
  // anchor and 247 are translated as for type 0.
  EXPECT_BYTES_EQ(row({0x99, ' ', '"', 'q'}),
                  translate_national_dot_path(selected(5, Bytes(2, 'x') + "\x99"), in));
  // For these types even 247 and the anchor pass unchanged, unlike on the character path.
  for (int type : {1, 2, 4, 6, 7, 8, 9})
    EXPECT_BYTES_EQ(in, translate_national_dot_path(selected(type), in)) << "type " << type;
}

TEST(LiteralPrefix, ControlAndLowBytes) {
  const CharTables t = selected(1);
  // The bytes lie on both sides of each limit. The first function prefixes 0 to 31 and 128 to 159,
  // the second 0 to 31 alone.
  const Bytes in = row({0, 13, 31, 32, 127, 128, 159, 160, 255});
  EXPECT_BYTES_EQ(kPrefix + row({0}) + kPrefix + row({13}) + kPrefix + row({31, 32, 127}) + kPrefix +
                      row({128}) + kPrefix + row({159, 160, 255}),
                  prefix_control_bytes(t, in));
  EXPECT_BYTES_EQ(kPrefix + row({0}) + kPrefix + row({13}) + kPrefix +
                      row({31, 32, 127, 128, 159, 160, 255}),
                  prefix_low_bytes(t, in));

  CharTables no_prefix = t;
  no_prefix.literal_prefix.clear();
  EXPECT_BYTES_EQ(in, prefix_control_bytes(no_prefix, in));
  EXPECT_BYTES_EQ(in, prefix_low_bytes(no_prefix, in));
}

TEST(ShadingAnchors, AnchorsTakeTheShadingThatFollows) {
  struct Case {
    Bytes in, out;
  };
  // An anchor looks forward past other anchors to the next code and takes it if it is one of the
  // shadings 0xB0 to 0xB2. A shading before it does not count, a letter in between stops the
  // search, and 0xDB is no shading.
  for (const Case& c : {
           Case{row({0x7F, 0xB1, 0xB1}), row({0xB1, 0xB1, 0xB1})},
           Case{row({0x7F, 0x7F, 0xB0}), row({0xB0, 0xB0, 0xB0})},
           Case{row({0x7F, 0xB2, 0x7F, 0xB0}), row({0xB2, 0xB2, 0xB0, 0xB0})},
           Case{row({0xB0, 0x7F}), row({0xB0, 0x7F})},
           Case{row({0x7F, 'x', 0xB1}), row({0x7F, 'x', 0xB1})},
           Case{row({0x7F, 0xDB}), row({0x7F, 0xDB})},
           Case{row({0x7F}), row({0x7F})},
           Case{Bytes(), Bytes()},
       })
    EXPECT_BYTES_EQ(c.out, expand_shading_anchors(c.in));
}

TEST(ShadingAnchors, ALoneAnchorIsBlankInBothParts) {
  const CharTables t = build_filters();
  const Bytes s = expand_shading_anchors(row({'a', 0x7F, 'b'}));
  // The anchor must have survived the expansion, or the two checks below would say nothing about
  // this row.
  ASSERT_EQ(static_cast<std::uint8_t>(s[1]), 0x7F);
  EXPECT_EQ(t.text_filter[0x7F], ' ');
  EXPECT_EQ(t.graphics_filter[0x7F], ' ');
}

}  // namespace
}  // namespace bv
