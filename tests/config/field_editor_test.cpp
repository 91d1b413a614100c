/*
 * Types keys into the one-line field editor and checks the returned text, the key that ended the
 * edit and the cells on the screen. The field starts at the cursor and runs to column 79, which
 * gives 52 positions from column 28 and 53 from column 27. Enter, Esc, Up and Down each end an
 * edit, and the caller learns which from the returned key. Cursor position and colours must
 * therefore be set before the call.
 */
#include "config/field_editor.h"

#include <gtest/gtest.h>

#include "tests/config/config_fixture.h"

namespace bv::config {
namespace {

using bvtest::kCtrlEnd;
using bvtest::kDel;
using bvtest::kDown;
using bvtest::kEnd;
using bvtest::kF1;
using bvtest::kHome;
using bvtest::kIns;
using bvtest::kLeft;
using bvtest::kRight;
using bvtest::kUp;

constexpr host::Key kEnter = host::kEnterKey;
constexpr host::Key kEsc = host::kEscKey;
// Arrows arrive as extended keys, so they are compared by scan code and not by character.
constexpr host::Key kUpKey = host::extended_key(host::scan::kUp);
constexpr host::Key kDownKey = host::extended_key(host::scan::kDown);

// One edit: the starting text, the start column counted from 1, the bytes typed as a terminal
// sends them, and the expected outcome.
struct EditCase {
  const char* label;
  Bytes text;
  int column;
  std::string keys;
  Bytes result;
  bool escape_out;
  host::Key last_key;
};

TEST(FieldEditor, EveryKeyAsTheTableSays) {
  // Exactly fills the field from column 28, for the cases where no free position is left.
  const Bytes a52(52, 'A');
  // The ending key decides what comes back. Enter trims trailing blanks but leaves at least one
  // character, so three blanks become one. Up and Down return the free position after the text as
  // well, so DATA with X typed over it is "XATA " with a blank. Esc returns the starting text
  // whatever was typed. Ins only opens a blank, so the next key fills it: ABC with Right, Ins and
  // X gives AXBC.
  const std::vector<EditCase> cases = {
      {"typing overwrites the dot", ".", 28, "C\r", "C", false, kEnter},
      {"a bare drive", ".", 28, "C:\r", "C:", false, kEnter},
      {"Ctrl+End empties to one blank", "C:\\FORMS", 28, kCtrlEnd + "\r", " ", false, kEnter},
      {"Esc gives the text back", "DATA", 28, "XY" + kDel + kCtrlEnd + "Q\x1b", "DATA", true, kEsc},
      {"Up keeps the trailing position", "DATA", 28, "X" + kUp, "XATA ", false, kUpKey},
      {"Down keeps the escape flag clear", "DATA", 28, "X" + kDown, "XATA ", false, kDownKey},
      {"Enter trims trailing blanks", "AB   ", 28, "\r", "AB", false, kEnter},
      {"all blanks trim to one", "   ", 28, "\r", " ", false, kEnter},
      {"the field stops at 52 positions", "", 28, std::string(60, 'A') + "\r", a52, false, kEnter},
      {"then the last position is overwritten", "", 28, std::string(52, 'A') + "B\r", a52.substr(0, 51) + "B",
       false, kEnter},
      {"Ins opens a blank at the cursor", "ABC", 28, kRight + kIns + "X\r", "AXBC", false, kEnter},
      {"Ins needs room", a52, 28, kIns + "\r", a52, false, kEnter},
      {"Del removes the character at the cursor", "ABC", 28, kRight + kDel + "\r", "AC", false, kEnter},
      {"Del on the last position blanks it", "ABC", 28, kEnd + kLeft + kDel + "\r", "AB", false, kEnter},
      {"Backspace 08h removes the one before", "ABC", 28, kEnd + "\x08\r", "AB", false, kEnter},
      {"Backspace 7Fh too", "ABC", 28, kEnd + "\x7f" + "\x7f\r", "A", false, kEnter},
      {"Backspace at the start does nothing", "ABC", 28, "\x08\r", "ABC", false, kEnter},
      {"Home and End", "ABC", 28, kEnd + "X" + kHome + "Y\r", "YBCX", false, kEnter},
      {"Left stops at the start", "AB", 28, kLeft + kLeft + "Z\r", "ZB", false, kEnter},
      {"Right stops at the free position", "AB", 28, kRight + kRight + kRight + kRight + "Z\r", "ABZ", false,
       kEnter},
      {"other keys are ignored", "AB", 28, kF1 + "\t" + "\xc3\xa9" + "\r", "AB", false, kEnter},
      {"a text longer than the field can only shrink", "ABCDEFGHIJKLMNO", 70, "X" + kEnd + "Y\r",
       "XBCDEFGHIJKLMNOY", false, kEnter},
      {"the output file prompt leaves 53", "", 27, std::string(60, 'B') + "\r", std::string(53, 'B'), false,
       kEnter},
  };
  for (const EditCase& c : cases) {
    bvtest::ConfigFixture f;
    // The screen counts from 0, so 24 is row 25 and the column of the case is lowered by one.
    f.m().screen().set_cursor(24, c.column - 1);
    f.type(c.keys);
    const EditedText edited = field_editor(f.m().screen(), f.parts.console, c.text);
    const Bytes& text = edited.text;
    const bool escape = edited.escaped();
    const host::Key last = edited.key;
    EXPECT_EQ(text, c.result) << c.label;
    EXPECT_EQ(escape, c.escape_out) << c.label;
    EXPECT_EQ(last, c.last_key) << c.label;
    EXPECT_FALSE(f.m().screen().cursor_visible()) << c.label;
    EXPECT_TRUE(f.tm.keys->exhausted()) << c.label << ": the editor ended early";
  }
}

TEST(FieldEditor, DrawsTheFieldWhereTheCursorWas) {
  bvtest::ConfigFixture f;
  f.m().screen().set_cursor(24, 27);
  f.m().screen().set_text_attr(0x1F);
  f.type("C:");
  f.m().screen().put(0, 23, 5, 'R', 0x07);
  const EditedText edited = field_editor(f.m().screen(), f.parts.console, ".");
  const Bytes& text = edited.text;
  const bool escape = edited.escaped();
  // The C replaces the dot under the cursor and the colon takes the free position after it.
  EXPECT_EQ(f.text_at(25, 28, 4), "C:  ");
  EXPECT_EQ(f.attr(25, 28), 0x1F) << "in the colours set when it is called";
  // The end of input answers Esc: the text comes back, the screen keeps the edit.
  EXPECT_EQ(text, ".");
  EXPECT_TRUE(escape);
}

TEST(FieldEditor, ALongTextNeverScrollsTheScreen) {
  bvtest::ConfigFixture f;
  // A mark in the top left corner, which a scroll of the screen would carry away.
  f.m().screen().put(0, 0, 0, 'T', 0x07);
  f.m().screen().set_cursor(24, 27);
  // Ins finds no room, Del cuts the 70 characters to 69, Backspace at the start does nothing and Z
  // replaces the first P. That leaves Z and 68 P.
  f.type(kIns + kDel + "\x08" + "Z\r");
  const Bytes text = field_editor(f.m().screen(), f.parts.console, Bytes(70, 'P')).text;
  EXPECT_EQ(f.text_at(1, 1, 1), "T");
  // These 53 cells reach column 80 of the bottom row, where ordinary output would wrap and scroll
  // the screen.
  EXPECT_EQ(f.text_at(25, 28, 53), "Z" + Bytes(52, 'P'));
  EXPECT_EQ(text, "Z" + Bytes(68, 'P')) << "Del took one P away";
}

}  // namespace
}  // namespace bv::config
