/*
 * Turns the remembered settings into marks: a byte is mapped to a character, given a style and an
 * advance, wrapped at the right margin if need be and put on the carriage. The widths all start
 * from the column of the current pitch. The constructor and a later reset share one list of
 * defaults, so a new setting has to be added there too.
 */
#include "render/escp_state.h"

#include "render/font_library.h"
#include "render/symbol_sets.h"

namespace bv::render {

namespace {

constexpr double kEightInches = 8 * kUnitsPerInch;

}  // namespace

EscpState::EscpState(const PrinterSetup& printer_setup, const PageOutput& output, SkipLog& skip_log)
    : setup(printer_setup), skipped(skip_log), carriage(printer_setup, output) {
  reset();
}

void EscpState::reset() {
  pitch = 10;
  proportional = condensed = bold = double_strike = double_width = line_double_width = italic = underline = false;
  script = Script::Normal;
  double_height = false;
  national = 0;
  italic_table = false;
  upper_controls = true;
  extra_space = motion_index = 0;
  left_margin = 0;
  right_margin = kEightInches;
  line_spacing = stored_spacing = kUnitsPerInch / 6;
  vertical_unit = kUnitsPerInch / 360;
  tabs.clear();
  for (int slot = 0; slot < 4; ++slot) bit_image_modes[slot] = slot;
}

double EscpState::column() const {
  double cpi = pitch;
  // Condensing narrows 10 and 12 pitch only: 10 pitch goes from 720 to about 420 units a column,
  // while 15 pitch stays at 480.
  if (condensed && pitch == 10) cpi = 17.14;
  if (condensed && pitch == 12) cpi = 20;
  return kUnitsPerInch / cpi;
}

CharacterStyle EscpState::style() const {
  CharacterStyle character;
  character.font.family = proportional ? FaceFamily::Serif : FaceFamily::Mono;
  character.font.bold = bold;
  character.font.italic = italic;
  character.fixed_pitch = !proportional;
  character.underline = underline;
  character.double_strike = double_strike;
  character.script = script;
  character.double_height = double_height;
  return character;
}

double EscpState::advance(char32_t code) const {
  double width = column();
  // A motion index beats both the pitch and the proportional widths. Doubling comes last and
  // applies once, even with both double-width flags set: an index of 600 gives 1200.
  if (motion_index > 0) width = motion_index;
  if (proportional && motion_index <= 0)
    width = setup.fonts != nullptr ? setup.fonts->advance_em(style().font, code) * kCharacterEm : kCharacterEm / 2;
  if (double_width || line_double_width) width *= 2;
  return width;
}

void EscpState::print(unsigned char byte) {
  char32_t code = 0;
  bool italic_glyph = italic;
  if (italic_table && byte >= 0x80) {
    code = to_unicode(SymbolSet::EscpItalic, byte);
    italic_glyph = true;
  } else {
    code = to_unicode(SymbolSet::Pc8, byte);
  }
  if (byte < 0x80) code = escp_national(national, byte, code);
  // A byte without a character leaves no mark and does not move the head.
  if (code == 0) return;
  CharacterStyle character = style();
  character.font.italic = italic_glyph;
  const double width = advance(code);
  // Past the right margin the line is full: the printer goes on at the start
  // of the next one.
  if (carriage.x() + width > right_margin + 0.5 && carriage.x() > left_margin) line_feed(line_spacing);
  // The extra space is added after the character, so it plays no part in the margin test. A
  // character too wide for the whole line is still put at the left margin, without a blank line
  // before it.
  carriage.put(code, width, character);
  carriage.move_by(extra_space);
}

void EscpState::line_feed(double distance) {
  line_double_width = false;
  carriage.move_to(left_margin);
  carriage.feed(distance);
}

}  // namespace bv::render
