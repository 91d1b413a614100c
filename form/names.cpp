/*
 * Turns numeric codes from drivers, forms and settings into short English notes. The functions
 * share no state and do not fail on unknown numbers: a value outside the known ones gets a general
 * text, so a damaged or unusual file can still be shown.
 */
#include "form/names.h"

#include <array>

namespace bv::form {

std::string pair_name(ControlPair pair) {
  switch (pair) {
    case ControlPair::Job: return "job start, strip end";
    case ControlPair::Attribute1: return "attribute 1";
    case ControlPair::Attribute2: return "attribute 2";
    case ControlPair::Attribute3: return "attribute 3";
    case ControlPair::Attribute4: return "attribute 4, the default";
    case ControlPair::Attribute5: return "attribute 5";
    case ControlPair::Attribute6: return "attribute 6";
    case ControlPair::FieldFont: return "field font";
    case ControlPair::HeadMove: return "head move";
    case ControlPair::Orientation: return "landscape, portrait";
    case ControlPair::PageEject: return "page eject, literal-print prefix";
    case ControlPair::SecondAttribute: return "second attribute";
    case ControlPair::VerticalPosition: return "vertical position";
    case ControlPair::HorizontalPosition: return "horizontal position";
    case ControlPair::Copies: return "copies";
    case ControlPair::LineDown: return "line down";
  }
  // Reached by a value that matches no case, such as a number cast to ControlPair. Without a
  // default label above, compilers can warn when a new enumerator lacks its name.
  return "pair " + std::to_string(static_cast<int>(pair));
}

std::string kind_description(int printer_kind) {
  // The number may come straight from a file, so the cast can yield a value without an enumerator;
  // it then falls out of the switch to the last line. Two kinds share the text "character
  // printer", so the text alone does not identify the number.
  switch (static_cast<PrinterKind>(printer_kind)) {
    case PrinterKind::LaserWithSoftFont: return "laser, the soft font is sent first";
    case PrinterKind::Character: return "character printer";
    case PrinterKind::DotMatrixSpacing72: return "dot-matrix, line spacing ESC A n in 1/72 inch";
    case PrinterKind::DotMatrixSpacing180: return "dot-matrix, line spacing ESC 3 n in 1/180 inch";
    case PrinterKind::DotMatrixSpacing216: return "dot-matrix, line spacing ESC 3 n in 1/216 inch";
    case PrinterKind::DotMatrixMasterSelect: return "dot-matrix, 1/180 inch spacing and ESC ! around the text";
    case PrinterKind::DotMatrixProprinter: return "dot-matrix, line spacing ESC A n with ESC 2";
    case PrinterKind::LaserRepeatedCopies: return "laser, copies by repeating the job";
    case PrinterKind::CharacterAlternate: return "character printer";
    case PrinterKind::Laser: return "laser";
    case PrinterKind::LaserDecipoints: return "laser, positions in decipoints";
  }
  return "no known printer: nothing is printed";
}

std::string field_flags_note(int flags) {
  // Bits without a name here are ignored. Printed and right-aligned together give "printed,
  // right-aligned"; marked alone gives "marked", without saying that the field is not printed.
  // "not printed" appears just when none of the three bits is set.
  std::string note;
  auto add = [&](const char* text) { note += (note.empty() ? "" : ", ") + std::string(text); };
  if (flags & Field::kPrinted) add("printed");
  if (flags & Field::kRightAligned) add("right-aligned");
  if (flags & Field::kMarked) add("marked");
  return note.empty() ? "not printed" : note;
}

std::string field_kind_note(const Field& field) {
  if (!field.enabled()) return "no field";
  if (field.is_date()) return "date, today's date is put in";
  if (field.is_time()) return "time, the time of day is put in";
  if (field.is_counter()) return "counter, text 3 is its next value";
  // Empty means an ordinary field. show_values tests for this to leave out the note, so a text
  // here would put one beside every plain value.
  return "";
}

std::string colour_name(int colour) {
  // The index is the colour number. Numbers 16 to 31 are the same colours blinking: 18 becomes 18
  // - 16 = 2, "blinking green". Negative numbers and those from 32 up are given as a plain number.
  static const std::array<const char*, 16> kNames = {
      "black", "blue",        "green",        "cyan",        "red",        "magenta",        "brown",  "white",
      "grey",  "bright blue", "bright green", "bright cyan", "bright red", "bright magenta", "yellow", "bright white"};
  if (colour >= 0 && colour < 16) return kNames[static_cast<std::size_t>(colour)];
  if (colour >= 16 && colour < 32) return "blinking " + std::string(kNames[static_cast<std::size_t>(colour - 16)]);
  return "colour " + std::to_string(colour);
}

}  // namespace bv::form
