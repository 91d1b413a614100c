// The filters, lists and the tables the driver's type bytes select.
#include "common/char_tables.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/test_support.h"

namespace bv {
namespace {

// The code a filter leaves where it drops a character, so that both parts keep the length of the
// row.
constexpr std::uint8_t kBlank = 0x20;

// Codes are taken as int because a braced list of char would refuse constants such as 0xC4 as
// narrowing where char is signed.
Bytes row(std::initializer_list<int> codes) {
  Bytes s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

Bytes through(const Table& t, const Bytes& s) {
  Bytes out = s;
  // The index goes through an unsigned byte: where char is signed, 0x82 would otherwise become a
  // negative number and a wild index.
  for (char& ch : out) ch = static_cast<char>(t[static_cast<std::uint8_t>(ch)]);
  return out;
}

CharTables selected(int box_type, int national_type, const Bytes& custom = {}) {
  CharTables t = build_filters();
  // EXPECT and not ASSERT, since an ASSERT cannot stand in a function that returns a value. A
  // refused type is recorded as a failure, and the test then goes on with whatever the tables
  // hold.
  EXPECT_TRUE(select_tables(t, box_type, national_type, custom));
  return t;
}

TEST(CharTables, BaseIsIdentityExceptTheStoredDoubleQuote) {
  const CharTables t = build_filters();
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(t.base[static_cast<std::size_t>(c)], c == 247 ? 34 : c) << "code " << c;
  }
  // Even before a national type is selected, the national table differs from the base by blanking
  // the anchor.
  EXPECT_EQ(t.national[127], kBlank);
  EXPECT_EQ(t.second_national, t.base);
  EXPECT_FALSE(t.compose);
  EXPECT_FALSE(t.box.has_value());
}

TEST(CharTables, FiltersSplitAMixedRowIntoTextAndGraphics) {
  const CharTables t = build_filters();
  // marker, text, box line, accented letter, bullet, shading, anchor, arrow
  const Bytes mixed = row({0x01, 'N', 'o', ':', ' ', 0xC4, 0xB3, 0x82, 0x07, 0xB1, 0x7F, 0x10, 0xFE});
  // The text part keeps the marker, the letters and the accented 0x82. The line pieces, bullet,
  // shading, arrow and 0xFE turn to blanks in place, so the kept characters stay in their columns.
  EXPECT_BYTES_EQ(row({0x01, 'N', 'o', ':', ' ', ' ', ' ', 0x82, ' ', ' ', ' ', ' ', ' '}),
                  through(t.text_filter, mixed));
  // The same thirteen codes seen from the other side. The anchor 0x7F, eleventh in the row, is
  // blank here as well as in the text part; the space is blank in both by its own value.
  EXPECT_BYTES_EQ(row({' ', ' ', ' ', ' ', ' ', 0xC4, 0xB3, ' ', 0x07, 0xB1, ' ', 0x10, 0xFE}),
                  through(t.graphics_filter, mixed));
}

TEST(CharTables, CodesNeitherFilterBlanksAppearInBothParts) {
  const CharTables t = build_filters();
  std::vector<bool> in_both(256, false);
  // Both filters pass these codes with their base value. The blank is here because keeping it and
  // blanking it look the same. 240 is left out below since it is a marker, and 249 since neither
  // part keeps it.
  for (int c : {0, 8, 10, 11, 12, 13, 14, 19, 20, 21, 22, 23, 28, 32, 250, 252, 253, 255})
    in_both[static_cast<std::size_t>(c)] = true;
  for (int c = 220; c <= 239; ++c) in_both[static_cast<std::size_t>(c)] = true;
  for (int c = 241; c <= 248; ++c) in_both[static_cast<std::size_t>(c)] = true;

  for (std::size_t c = 0; c < 256; ++c) {
    if (in_both[c]) {
      // The comparison is with the base table and not with the code itself because of 247, which
      // both filters must give as 34.
      EXPECT_EQ(t.text_filter[c], t.base[c]) << "code " << c;
      EXPECT_EQ(t.graphics_filter[c], t.base[c]) << "code " << c;
    } else if (c == 127 || c == 249) {
      // The anchor cell and the small bullet belong to neither part.
      EXPECT_EQ(t.text_filter[c], kBlank) << "code " << c;
      EXPECT_EQ(t.graphics_filter[c], kBlank) << "code " << c;
    } else {
      // Every other code lives in exactly one part.
      EXPECT_NE(t.text_filter[c] == kBlank, t.graphics_filter[c] == kBlank) << "code " << c;
      // The check above compares two truth values and so holds when exactly one side is blank.
      // This one adds that the side which keeps the code gives its base value and not some other
      // character.
      EXPECT_TRUE(t.text_filter[c] == t.base[c] || t.graphics_filter[c] == t.base[c])
          << "code " << c;
    }
  }
}

TEST(CharTables, Lists) {
  const CharTables t = build_filters();
  // The lists are compared byte for byte, so their order counts too: ascending codes, here twelve
  // low ones, the run 176 to 219, then 251 and 254.
  Bytes graphics = row({7, 9, 16, 17, 18, 24, 25, 26, 27, 29, 30, 31});
  for (int c = 176; c <= 219; ++c) graphics += static_cast<char>(c);
  graphics += row({251, 254});
  EXPECT_BYTES_EQ(graphics, t.graphics_list);
  EXPECT_BYTES_EQ(row({1, 2, 3, 4, 5, 6, 15, 240}), t.marker_list);
  // 94 is the count of codes 33 to 126 and 48 that of 128 to 175. The blank and the anchor, 32 and
  // 127, lie just outside these runs.
  EXPECT_EQ(t.text_list.size(), 94u + 48u);

  struct Case {
    int code;
    bool graphics, marker, text;
  };
  // The cases sit on the edges of the runs: 32 against 33, 126 against 127, 175 against 176. The
  // codes 0, 32, 127 and 249 are in no list.
  for (const Case& c : {Case{7, true, false, false}, Case{196, true, false, false},
                        Case{254, true, false, false}, Case{249, false, false, false},
                        Case{240, false, true, false}, Case{15, false, true, false},
                        Case{33, false, false, true}, Case{126, false, false, true},
                        Case{127, false, false, false}, Case{175, false, false, true},
                        Case{176, true, false, false}, Case{32, false, false, false},
                        Case{0, false, false, false}}) {
    const auto code = static_cast<std::uint8_t>(c.code);
    EXPECT_EQ(t.in_graphics_list(code), c.graphics) << "code " << c.code;
    EXPECT_EQ(t.in_marker_list(code), c.marker) << "code " << c.code;
    EXPECT_EQ(t.in_text_list(code), c.text) << "code " << c.code;
  }
}

TEST(CharTables, UndefinedNationalTypeIsRefused) {
  // 10 is the first number past the defined types 0 to 9. A refusal shows in the return value, so
  // a caller has to look at it; the compose flag stays off.
  for (int type : {10, -1, 255}) {
    CharTables t = build_filters();
    EXPECT_FALSE(select_tables(t, 0, type, {})) << "type " << type;
    EXPECT_FALSE(t.compose);
  }
}

TEST(CharTables, ComposeFlagAndStoredType) {
  for (int type = 0; type <= 9; ++type) {
    // The 48 bytes are there for type 5, which takes its letters from the driver. Passing them for
    // the other types too keeps the loop plain.
    const CharTables t = selected(0, type, Bytes(48, 'x'));
    EXPECT_EQ(t.compose, type == 3 || type == 4 || type == 6) << "type " << type;
    EXPECT_EQ(t.national_type, type);
  }
}

TEST(CharTables, NationalTypeOneOnlyBlanksTheAnchorAndRestoresTheQuote) {
  const CharTables t = selected(0, 1);
  // The expected table starts from the base and not from the identity, and so already carries 34
  // at code 247; the anchor is the one entry left to change.
  Table expected = t.base;
  expected[127] = kBlank;
  EXPECT_EQ(t.national, expected);
  EXPECT_EQ(t.national[247], '"');
}

TEST(CharTables, NationalTypeZeroSpellsTheLettersPlainly) {
  const CharTables t = selected(0, 0);
  Bytes letters;
  for (std::size_t c = 128; c <= 175; ++c) letters += static_cast<char>(t.national[c]);
  // The string covers codes 128 to 165 in order, 38 characters, and the ten blanks cover 166 to
  // 175. So 128 gives C, 130 gives e, and 145 and 146 give a blank because no single plain letter
  // stands for them.
  EXPECT_BYTES_EQ(Bytes("CueaaaaceeeiiiAAE  ooouuyOUcLY faiounN") + Bytes(10, ' '), letters);
  EXPECT_EQ(t.national[127], kBlank);
  // The first code after the accented letters keeps its own value, so the replacement ends at 175.
  EXPECT_EQ(t.national[176], 176);
}

TEST(CharTables, SecondNationalTables) {
  const CharTables type6 = selected(0, 6);
  for (std::size_t c = 0; c < 256; ++c)
    EXPECT_EQ(type6.second_national[c], c == 128 ? ',' : type6.base[c]) << "code " << c;

  const CharTables type3 = selected(0, 3);
  // A composing type splits a letter over two tables: the second table holds the accent, the
  // national table the letter under it. For type 3, code 129 is 0x7D over '2'.
  EXPECT_EQ(type3.national[129], '2');
  EXPECT_EQ(type3.second_national[129], 0x7D);
  EXPECT_EQ(type3.second_national[175], 0x3E);

  const CharTables type4 = selected(0, 4);
  EXPECT_EQ(type4.second_national[130], 0xC2);
  EXPECT_EQ(type4.national[130], 'e');
  // A blank in the second table means that the letter has no accent to strike.
  EXPECT_EQ(type4.second_national[145], kBlank);
}

TEST(CharTables, CustomNationalTableIsTheDriversOwn) {
  Bytes custom;
  // The values run from 0xD0 to 0xDF and repeat, all above 127, so a signed char taken over
  // without a cast would show up in the comparison.
  for (int i = 0; i < 48; ++i) custom += static_cast<char>(0xD0 + i % 16);
  const CharTables full = selected(0, 5, custom);
  for (std::size_t i = 0; i < 48; ++i)
    EXPECT_EQ(full.national[128 + i], static_cast<std::uint8_t>(custom[i])) << "code " << 128 + i;
  EXPECT_EQ(full.national[176], 176);

  // A short table reads as padded with 00h.
  const CharTables short_table = selected(0, 5, "abc");
  EXPECT_EQ(short_table.national[128], 'a');
  EXPECT_EQ(short_table.national[130], 'c');
  // The missing entries read as 0 and not as a blank: three bytes fill 128 to 130, and 131 to 175
  // are zero.
  for (std::size_t c = 131; c <= 175; ++c) EXPECT_EQ(short_table.national[c], 0) << "code " << c;
  EXPECT_FALSE(short_table.compose);
}

TEST(CharTables, BoxTypeThreeDrawsASingleLineBoxInAscii) {
  const CharTables t = selected(3, 1);
  ASSERT_TRUE(t.box.has_value());
  // The corners 218 and 191 print as blanks and the horizontal 196 as a dash, so three cells of a
  // box top become " - ".
  EXPECT_BYTES_EQ(Bytes(" - "), through(*t.box, row({218, 196, 191})));
  // The x between the two sides turns to a blank because text is not the box table's to print.
  EXPECT_BYTES_EQ(Bytes("| |"), through(*t.box, row({179, 'x', 179})));
  EXPECT_BYTES_EQ(Bytes(" - "), through(*t.box, row({192, 196, 217})));
  // Read in pairs: 197 is +, the three shadings are dots, 254 and 9 are a capital O, 7 a small o
  // and 251 an X.
  EXPECT_BYTES_EQ(Bytes("+...OOoX"), through(*t.box, row({197, 176, 177, 178, 254, 9, 7, 251})));
}

TEST(CharTables, BoxTypeFourAddressesTheSoftFont) {
  const CharTables t = selected(4, 1);
  ASSERT_TRUE(t.box.has_value());
  const Table& box = *t.box;
  struct Case {
    int code, printed;
  };
  for (const Case& c : {Case{16, 0x22}, Case{17, 0x23}, Case{18, 0x24}, Case{24, 0x26},
                        Case{27, 0x29}, Case{29, 0x2B}, Case{31, 0x2D}, Case{254, 0x21},
                        Case{9, 0x21}, Case{7, 0x21}, Case{251, 0xFB}})
    EXPECT_EQ(box[static_cast<std::size_t>(c.code)], c.printed) << "code " << c.code;
  // Code 176 prints as 0x2E and each later code one higher, up to 219, which prints as 0x2E + 43 =
  // 0x59.
  for (std::size_t c = 176; c <= 219; ++c) EXPECT_EQ(box[c], 0x2E + (c - 176)) << "code " << c;
  // Everything else is the graphics filter's.
  for (std::size_t c : {0u, 32u, 65u, 130u, 220u, 249u, 255u}) EXPECT_EQ(box[c], t.graphics_filter[c]);
}

TEST(CharTables, BoxTypeTwoUsesThePrintersLineFont) {
  const CharTables t = selected(2, 1);
  ASSERT_TRUE(t.box.has_value());
  // Each code is replaced by an ordinary ASCII character, in the order given: 16 becomes w, 17
  // becomes s, 176 becomes }, and so on to 7, which becomes |.
  EXPECT_BYTES_EQ(Bytes("ws}.,/RCj|"), through(*t.box, row({16, 17, 176, 179, 196, 197, 218, 219, 251, 7})));
}

TEST(CharTables, OtherBoxTypesSelectNoBoxTable) {
  for (int type : {0, 1, 5, -1}) {
    // The tables start with the box table of type 3 in place. Selecting again must take it away,
    // or an earlier choice would leak into the later one; the call still returns true, unlike for
    // an undefined national type.
    CharTables t = selected(3, 1);
    ASSERT_TRUE(select_tables(t, type, 1, {}));
    EXPECT_FALSE(t.box.has_value()) << "type " << type;
  }
}

TEST(CharTables, BulletsAsCodeNineChangeOnlyTheGraphicsFilter) {
  CharTables t = selected(3, 1);
  // The call changes the tables in place, so the text filter is copied first to compare against.
  const Table text_before = t.text_filter;
  use_bullets_as_code9(t);
  for (std::size_t c : {7u, 9u, 251u, 254u}) EXPECT_EQ(t.graphics_filter[c], 9) << "code " << c;
  EXPECT_EQ(t.graphics_filter[196], 196);
  EXPECT_EQ(t.text_filter, text_before);
  ASSERT_TRUE(t.box.has_value());
  // The box table is a table of its own and keeps its values for the bullets, although the
  // graphics filter now gives 9 for the same codes.
  EXPECT_EQ((*t.box)[7], 'o');
  EXPECT_EQ((*t.box)[251], 'X');
}

}  // namespace
}  // namespace bv
