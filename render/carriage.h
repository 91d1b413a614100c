#pragma once
// The head and the paper of a dot-matrix or character printer: a print
// position across the line and down the paper, characters set at it, and
// the paper moving on. Column 1 is a quarter inch in from the sheet's left
// edge and the first line at its top, as tractor paper is set at its
// perforation, so 66 lines of 1/6 inch fill an 11-inch sheet; a line feed
// past the page length goes on at the same place on the next sheet. Paper
// set lower (--top-margin) moves every line down by as much.
#include "render/page.h"
#include "render/printer_setup.h"

namespace bv::render {

enum class Script : std::uint8_t { Normal, Superscript, Subscript };

struct CharacterStyle {
  FontStyle font;
  bool fixed_pitch = true;
  bool underline = false;
  bool double_strike = false;
  Script script = Script::Normal;  // two thirds high, in the upper or lower part of the line
  bool double_height = false;      // two lines high, from the top of this one
};

class Carriage {
 public:
  Carriage(const PrinterSetup& setup, const PageOutput& output);

  // Sets a character with its top at the print position and moves on.
  void put(char32_t code, double advance, const CharacterStyle& style);
  void move_to(double x) { x_ = x; }
  void move_by(double distance) { x_ += distance; }
  void feed(double distance);  // down the paper (up when negative, not past the top of the page)
  void form_feed();            // to the top of the next page
  void finish();               // the last page, if anything is on it
  // No more sheets are wanted: the stream is read no further.
  bool stopped() const { return stopped_; }

  double x() const { return x_; }
  double y() const { return y_; }
  void set_page_length(double length);
  double page_length() const { return page_length_; }
  // Where the print position lies on the sheet.
  double sheet_x(double x) const { return left_offset_ + x; }
  double sheet_y() const { return top_offset_ + y_; }
  Page& page() { return page_; }

 private:
  void eject(bool blank_too);

  const PageOutput& output_;
  double left_offset_ = 0;
  double top_offset_ = 0;
  double page_length_ = 0;
  double x_ = 0;
  double y_ = 0;
  Page page_;
  bool stopped_ = false;
};

// The cell of a character line: 1/6 inch high, the baseline three quarters
// down, the face 12 point (Courier's size at 10 characters per inch).
inline constexpr double kLineCell = kUnitsPerInch / 6;
inline constexpr double kCharacterEm = 12 * kUnitsPerPoint;

}  // namespace bv::render
