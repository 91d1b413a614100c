/*
 * Draws a six-row frame that states what will be printed. show_configuration_box first builds all
 * the rows as text from BoxContents, then prints them from column 0 just above the message line.
 * Each row is padded to 80 characters, which keeps the right border straight.
 */
#include "print/screen/config_box.h"

#include "common/char_classes.h"
#include "common/picture.h"

namespace bv::print {

namespace {

const Bytes kHorizontal = byte(cp437::kSingleHorizontal);
const Bytes kVertical = byte(cp437::kSingleVertical);
const Bytes kTopLeft = byte(cp437::kSingleTopLeft);
const Bytes kTopRight = byte(cp437::kSingleTopRight);
const Bytes kBottomLeft = byte(cp437::kSingleBottomLeft);
const Bytes kBottomRight = byte(cp437::kSingleBottomRight);
constexpr std::uint8_t kLightRedOnBlack = 12;

// Zero or negative times gives an empty string.
Bytes repeat(const Bytes& text, int times) {
  Bytes repeated;
  for (int time = 0; time < times; ++time) repeated += text;
  return repeated;
}

}  // namespace

void show_configuration_box(host::TextScreen& screen, int bottom_row, const BoxContents& box) {
  const Bytes orientation = box.landscape ? "Landscape" : "Portrait";
  // A text field is as wide as the blanks between its backslashes plus two. The printer row is
  // thus 1 + 17 + 50 + 11 + 1 = 80, and a change to a field must be made up in the blanks after
  // it.
  const Bytes rows[6] = {
      kTopLeft + repeat(kHorizontal, 56) + " Print Configuration " + kHorizontal + kTopRight,
      kVertical + format_picture("        Printer: \\" + blanks(48) + "\\", {box.printer_name}) + blanks(11) +
          kVertical,
      kVertical + format_picture(" Logical Device: \\" + blanks(10) + "\\", {box.device}) + blanks(49) + kVertical,
      kVertical + format_picture("    Orientation: \\       \\", {orientation}) + blanks(26) + kVertical +
          format_picture(" ### column print width  ", {static_cast<long>(box.print_width)}) + kVertical,
      kVertical + format_picture("           File: \\          \\", {box.file_name}) + blanks(23) + kVertical +
          format_picture("  ## copy(s)", {static_cast<long>(box.copies)}) + blanks(13) + kVertical,
      kBottomLeft + kHorizontal + " Brevano " + repeat(kHorizontal, 68) + kBottomRight,
  };
  screen.set_text_attr(kLightRedOnBlack);
  for (int row = 0; row < 6; ++row) {
    // Cursor rows count from 0: with bottom_row 25 the box fills 18 to 23 and leaves 24 to the
    // message line.
    screen.set_cursor(bottom_row - 7 + row, 0);
    screen.print(rows[row]);
  }
  screen.set_cursor_visible(false);
}

}  // namespace bv::print
