#include "config/number_entry.h"

#include <gtest/gtest.h>

#include "host/key.h"
#include "tests/config/config_fixture.h"

namespace bv::config {
namespace {

struct EntryCase {
  const char* keys;
  int start;
  int result;
  std::uint8_t last_key;
};

TEST(NumberEntry, DigitsBackspaceEnterAndEsc) {
  const std::vector<EntryCase> cases = {
      {"\r", 7, 7, host::key::kEnter},
      {"12\r", 7, 12, host::key::kEnter},
      {"1\x08" "4\r", 7, 4, host::key::kEnter},
      {"1\x7f" "4\r", 7, 4, host::key::kEnter},
      {"\x08\x08\r", 7, 7, host::key::kEnter},   // Backspace before a digit is ignored
      {"\x08" "3\r", 12, 3, host::key::kEnter},  // and the first digit still replaces the value
      {"1\x08\r", 7, 0, host::key::kEnter},      // everything typed was taken back
      {"a-x\x1b[A5\r", 9, 5, host::key::kEnter},  // letters, "-" and arrows are ignored
      {"99999\r", 7, 7, host::key::kEnter},      // too large for 16 bits: the value stays
      {"32767\r", 7, 32767, host::key::kEnter},
      {"016\r", 7, 16, host::key::kEnter},
      {"12\x1b", 7, 7, host::key::kEsc},
      {"", 7, 7, host::key::kEsc},  // the end of input answers Esc
  };
  for (const EntryCase& c : cases) {
    bvtest::ConfigFixture f;
    f.m().screen().set_cursor(24, 40);
    f.type(c.keys);
    int value = c.start;
    EXPECT_EQ(number_entry(f.m().screen(), f.parts.console, value), c.last_key) << c.keys;
    EXPECT_EQ(value, c.result) << c.keys;
  }
}

TEST(NumberEntry, EchoesDigitsAndNeverErasesThePrompt) {
  bvtest::ConfigFixture f;
  f.m().screen().set_cursor(24, 0);
  f.m().screen().print("Enter => ");
  f.type("\x08\x08" "12\x08" "5");
  int value = 3;
  number_entry(f.m().screen(), f.parts.console, value);
  EXPECT_EQ(f.text_at(25, 1, 12), "Enter => 15 ");
  EXPECT_EQ(f.cursor_column(), 12);
}

TEST(NumberEntry, DigitsStopAtTheEndOfTheRow) {
  bvtest::ConfigFixture f;
  f.m().screen().put(0, 0, 0, 'T', 0x07);
  f.m().screen().set_cursor(24, 75);
  f.type("1234567\r");
  int value = 0;
  number_entry(f.m().screen(), f.parts.console, value);
  EXPECT_EQ(value, 1234);
  EXPECT_EQ(f.text_at(25, 76, 5), "1234 ");
  EXPECT_EQ(f.text_at(1, 1, 1), "T") << "the screen did not scroll";
}

}  // namespace
}  // namespace bv::config
