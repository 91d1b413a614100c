/*
 * Checks that values are laid into the fields of a picture string.
 */
#include "common/picture.h"

#include <gtest/gtest.h>

namespace bv {
namespace {

TEST(Picture, NumberAndTextFields) {
  // Backslashes count toward the width, so two around four blanks hold 6 bytes; 1234 overflows ##
  // and gets a % in front.
  EXPECT_EQ(format_picture("[###] \\    \\!", {99L, Bytes("abcdefgh")}), "[ 99] abcdef!");
  EXPECT_EQ(format_picture("[###]", {402L}), "[402]");
  EXPECT_EQ(format_picture("[##]", {1234L}), "[%1234]");
  EXPECT_EQ(format_picture("\\  \\|", {Bytes("x")}), "x   |");
  EXPECT_EQ(format_picture("line ###/###", {5L}), "line   5/");  // stops at a field without a value
  EXPECT_EQ(format_picture("no fields", {}), "no fields");
}

}  // namespace
}  // namespace bv
