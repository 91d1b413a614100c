#include "host/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(Cp437, EveryByteHasItsOwnGlyphAndComesBack) {
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) {
    const char32_t glyph = host::cp437_to_unicode(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(seen.insert(glyph).second) << "byte " << b << " shares its glyph";
    EXPECT_EQ(host::unicode_to_cp437(glyph), std::optional<std::uint8_t>(static_cast<std::uint8_t>(b))) << b;
  }
}

TEST(Cp437, KnownGlyphs) {
  struct Glyph {
    int byte;
    const char* utf8;
  };
  for (Glyph g : {Glyph{0, " "}, {1, "☺"}, {2, "☻"}, {7, "•"}, {10, "◙"}, {13, "♪"}, {27, "←"}, {127, "⌂"}, {128, "Ç"},
                  {176, "░"}, {196, "─"}, {201, "╔"}, {219, "█"}, {225, "ß"}, {247, "≈"}, {254, "■"}, {255, "\u00a0"}}) {
    EXPECT_EQ(host::cp437_to_utf8(std::string(1, static_cast<char>(g.byte))), g.utf8) << g.byte;
  }
  EXPECT_EQ(host::cp437_to_utf8("Hi\xc9\xcd\xbb"), "Hi╔═╗");
}

TEST(Cp437, CodePointsOutsideTheTableHaveNoByte) {
  for (char32_t cp : {U'\u20ac', U'\u0001', U'\u007f', U'\U0001F600', U'\u00e3'})
    EXPECT_FALSE(host::unicode_to_cp437(cp).has_value()) << static_cast<unsigned>(cp);
}

TEST(Cp437, Utf8EncodingOfEachLength) {
  std::string s;
  for (char32_t cp : {U'A', U'\u00e9', U'\u2588', U'\U0001F600'}) host::append_utf8(s, cp);
  EXPECT_EQ(s, "A\xc3\xa9\xe2\x96\x88\xf0\x9f\x98\x80");
  std::string bad;
  host::append_utf8(bad, 0xD800);
  host::append_utf8(bad, 0x110000);
  EXPECT_EQ(bad, "\xef\xbf\xbd\xef\xbf\xbd");
}

TEST(Cp437, NamesKeepTheirControlBytesAndRoundTrip) {
  const std::string name = std::string("A\x01\x7f") + "\x8e\x99\x9a.TXT";  // Ä Ö Ü
  const std::string host_name = host::cp437_name_to_utf8(name);
  EXPECT_EQ(host_name, "A\x01\x7f" "ÄÖÜ.TXT");
  EXPECT_EQ(host::utf8_name_to_cp437(host_name), name);
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(host::utf8_name_to_cp437(host::cp437_name_to_utf8(one)), one) << b;
  }
}

TEST(Cp437, HostNamesWithoutACodePage437FormGetQuestionMarks) {
  EXPECT_EQ(host::utf8_name_to_cp437("€uro.txt"), "?uro.txt");
  EXPECT_EQ(host::utf8_name_to_cp437("a\xff" "b"), "a?b");            // not UTF-8
  EXPECT_EQ(host::utf8_name_to_cp437("\xe2\x98\xba.txt"), "?.txt");  // ☺ never leaves as a name
  EXPECT_EQ(host::utf8_name_to_cp437("caf\xc3\xa9"), "caf\x82");
}

}  // namespace
