/*
 * Turns the bytes of a PCL stream into marks on the page held in PclState. pcl_byte acts on the
 * control codes and passes other bytes to pcl_print_character, which draws either the dots of a
 * soft font or a glyph mark in a resident face. Both routes wrap first, draw at the cursor,
 * advance it, underline the stretch covered and remember the advance for a later backspace. The
 * cursor x and y are relative to the logical page, so its origin is added only when a mark is
 * placed. Whatever changes the font must call pcl_font_changed afterwards, because blanks, tabs
 * and fixed-pitch characters move by state.hmi.
 */
#include "render/pcl_text.h"

#include <algorithm>
#include <cmath>

#include "render/font_library.h"
#include "render/symbol_sets.h"

namespace bv::render {

namespace {

constexpr unsigned char kBackspace = 0x08;
constexpr unsigned char kTab = 0x09;
constexpr unsigned char kLineFeed = 0x0A;
constexpr unsigned char kFormFeed = 0x0C;
constexpr unsigned char kCarriageReturn = 0x0D;
constexpr unsigned char kShiftOut = 0x0E;
constexpr unsigned char kShiftIn = 0x0F;
constexpr unsigned char kBlank = 0x20;
constexpr double kDot = kUnitsPerInch / 300;
constexpr double kUnderlineDepth = 5 * kDot;
constexpr double kUnderlineThickness = 3 * kDot;
constexpr int kTabColumns = 8;

// Typeface numbers count families in their low twelve bits; the vendor sits
// above them (4099 is Courier, 16602 Arial, 16901 Times New Roman).
FaceFamily family_of(int typeface, bool proportional) {
  // The remainder drops the vendor part: 16602 % 4096 = 218 gives Sans, 4099 % 4096 = 3 gives
  // Mono. An unlisted family is chosen by its spacing alone.
  switch (typeface % 4096) {
    case 0:   // Line Printer
    case 3:   // Courier
    case 6:   // Letter Gothic
    case 8:   // Prestige
    case 17:  // Presentations
      return FaceFamily::Mono;
    case 4:    // Helvetica
    case 52:   // Univers
    case 85:   // Univers
    case 218:  // Arial
      return FaceFamily::Sans;
    case 5:    // Times
    case 517:  // Times New Roman
      return FaceFamily::Serif;
    default: return proportional ? FaceFamily::Serif : FaceFamily::Mono;
  }
}

const SoftFont* soft_font(const PclState& state) {
  const PclFontRequest& request = state.fonts[state.active_font];
  if (request.soft_font_id < 0) return nullptr;
  const SoftFont* font = state.soft_fonts.find(request.soft_font_id);
  // An id that is not found, or a font without the bitmap flag, gives null just as no soft font
  // does, so callers fall back to the resident face.
  return font != nullptr && font->bitmap ? font : nullptr;
}

// Scalable fixed-pitch fonts take their size from the pitch (Courier at 10
// characters per inch is 12 point), proportional ones from the height.
double em_of(const PclFontRequest& request) {
  if (request.proportional) return std::max(0.25, request.height) * kUnitsPerPoint;
  // A pitch of 12 gives 120 / 12 = 10 points. The lower bound of 0.1 keeps a pitch of zero from
  // dividing by zero.
  return 120.0 / std::max(0.1, request.pitch) * kUnitsPerPoint;
}

double natural_advance(const PclState& state, const FontStyle& style, char32_t code, double em) {
  if (state.setup.fonts == nullptr) return em / 2;
  return state.setup.fonts->advance_em(style, code) * em;
}

void underline_from(PclState& state, double from) {
  // `from` is relative to the logical page, like the cursor. Nothing is drawn when the cursor has
  // not moved right of it.
  if (!state.underline || state.x <= from) return;
  state.page.add(RectMark{state.logical_left + from, state.logical_top + state.y + kUnderlineDepth, state.x - from,
                          kUnderlineThickness, Fill::Black, 1.0, Hatch::Horizontal});
}

void wrap_if_needed(PclState& state, double advance) {
  // The slack of 0.5 keeps a rounding error from wrapping a line that just fits. A character wider
  // than the whole line is printed at the left margin, since wrapping there would gain no room.
  // The carriage return is explicit because a line feed returns the cursor only when lf_adds_cr is
  // set.
  if (state.wrap && state.x + advance > state.right_margin + 0.5 && state.x > state.left_margin) {
    pcl_carriage_return(state);
    pcl_line_feed(state);
  }
}

void print_soft(PclState& state, const SoftFont& font, unsigned char byte) {
  const double dot = kUnitsPerInch / font.resolution;
  auto found = font.glyphs.find(byte);
  // A byte without a glyph draws nothing: a proportional font then leaves the cursor in place, a
  // fixed one still moves it by hmi.
  double advance = font.proportional ? 0 : state.hmi;
  if (found != font.glyphs.end()) {
    const SoftGlyph& glyph = found->second;
    // delta_x counts quarter dots: 100 is 25 dots, or 1/12 inch at 300 dots per inch.
    if (font.proportional) advance = glyph.delta_x / 4.0 * dot;
    wrap_if_needed(state, advance);
    // The top offset counts up from the baseline: a negative one hangs the
    // bitmap below it (an underscore, a comma).
    const double left = state.logical_left + state.x + glyph.left_offset * dot;
    const double top = state.logical_top + state.y - glyph.top_offset * dot;
    // Rows are padded to whole bytes: a glyph 13 dots wide takes (13 + 7) / 8 = 2 bytes a row.
    const std::size_t row_bytes = static_cast<std::size_t>((glyph.width + 7) / 8);
    for (int row = 0; row < glyph.height; ++row) {
      const std::size_t at = static_cast<std::size_t>(row) * row_bytes;
      if (at + row_bytes > glyph.bits.size()) break;  // a bitmap sent short: the rest is blank
      for_each_run(glyph.bits.data() + at, glyph.width, [&](int first, int count) {
        state.page.dots.fill(left + first * dot, top + row * dot, count * dot, dot);
      });
    }
  }
  // Read after the possible wrap, so that the underline starts where the character really stands.
  const double from = state.x;
  state.x += advance;
  underline_from(state, from);
  state.last_advance = advance;
}

}  // namespace

FontStyle pcl_font_style(const PclFontRequest& request) {
  FontStyle style;
  style.family = family_of(request.typeface, request.proportional);
  style.bold = request.weight > 0;
  // Only the remainder by 4 counts: style 5 leaves 1 and is italic, style 4 leaves 0 and is
  // upright.
  style.italic = request.style % 4 != 0;
  return style;
}

void pcl_font_changed(PclState& state) {
  if (const SoftFont* font = soft_font(state)) {
    // The pitch is in quarter dots of the font's own resolution: 120 at 300 dots per inch is 30
    // dots, a tenth of an inch.
    state.hmi = font->pitch_quarter_dots / 4.0 * kUnitsPerInch / font->resolution;
    return;
  }
  const PclFontRequest& request = state.font();
  if (!request.proportional) {
    state.hmi = kUnitsPerInch / std::max(0.1, request.pitch);
    return;
  }
  // A proportional face has no pitch, so the width of its space becomes the step for blanks and
  // tabs.
  state.hmi = natural_advance(state, pcl_font_style(request), U' ', em_of(request));
}

// With a soft font the result is true even if the byte has no glyph; false comes only from a
// resident symbol set, and then the cursor has not moved.
bool pcl_print_character(PclState& state, unsigned char byte) {
  if (const SoftFont* font = soft_font(state)) {
    print_soft(state, *font, byte);
    return true;
  }
  const PclFontRequest& request = state.font();
  const int number = request.symbol_set / 32;
  // The symbol set packs a number and a letter as number * 32 + letter - 64: 277 splits into 8 and
  // 21, and 21 + 64 is 'U', so it is 8U.
  const char letter = static_cast<char>(request.symbol_set % 32 + 64);
  const char32_t code = to_unicode(pcl_symbol_set(number, letter), byte);
  if (code == 0) return false;
  const FontStyle style = pcl_font_style(request);
  const double em = em_of(request);
  const double advance = request.proportional ? natural_advance(state, style, code, em) : state.hmi;
  wrap_if_needed(state, advance);
  // A space or no-break space leaves no mark, but still advances and is underlined below.
  if (code != U' ' && code != 0xA0) {
    GlyphMark glyph;
    glyph.x = state.logical_left + state.x;
    glyph.baseline = state.logical_top + state.y;
    glyph.em = em;
    glyph.advance = advance;
    glyph.code = code;
    glyph.style = style;
    glyph.fixed_pitch = !request.proportional;
    state.page.add(glyph);
  }
  const double from = state.x;
  state.x += advance;
  underline_from(state, from);
  state.last_advance = advance;
  return true;
}

void pcl_carriage_return(PclState& state) { state.x = state.left_margin; }

void pcl_line_feed(PclState& state) {
  if (state.lf_adds_cr) pcl_carriage_return(state);
  state.y += state.vmi;
  const double bottom = state.perforation_skip ? state.top_margin + state.text_length : state.sheet_height;
  // The test follows the advance, so the page ends as soon as the new baseline lies beyond the
  // limit, before anything is printed there.
  if (state.y > bottom + 0.5) state.eject(false);
}

void pcl_form_feed(PclState& state) {
  if (state.ff_adds_cr) pcl_carriage_return(state);
  state.eject(true);
}

void pcl_byte(PclState& state, unsigned char byte) {
  switch (byte) {
    case kCarriageReturn:
      pcl_carriage_return(state);
      if (state.cr_adds_lf) pcl_line_feed(state);
      return;
    case kLineFeed: pcl_line_feed(state); return;
    case kFormFeed: pcl_form_feed(state); return;
    // last_advance is kept, so repeated backspaces each go back by the same width until the left
    // margin stops them.
    case kBackspace: state.x = std::max(state.left_margin, state.x - state.last_advance); return;
    case kTab: {
      const double stop = kTabColumns * state.hmi;
      if (stop <= 0) return;
      const double from = state.x;
      // Moves to the next stop counted from the left margin. With stops every 240 units and a
      // margin of 0, x = 250 gives floor(1.04) + 1 = 2, so 480. The 1e-9 makes a cursor a rounding
      // error short of a stop count as on it, instead of moving by almost nothing.
      state.x = state.left_margin + (std::floor((state.x - state.left_margin) / stop + 1e-9) + 1) * stop;
      state.x = std::min(state.x, state.logical_width);
      underline_from(state, from);
      return;
    }
    case kShiftOut:
      state.active_font = 1;
      pcl_font_changed(state);
      return;
    case kShiftIn:
      state.active_font = 0;
      pcl_font_changed(state);
      return;
    case kBlank: {
      // A resident blank moves by hmi, even in a proportional face; a soft font may have its own
      // glyph and width for it, so it is printed as a character.
      if (soft_font(state) == nullptr) {
        const double from = state.x;
        wrap_if_needed(state, state.hmi);
        state.x += state.hmi;
        underline_from(state, from);
        state.last_advance = state.hmi;
        return;
      }
      (void)pcl_print_character(state, byte);
      return;
    }
    default:
      // The other control codes of the lower 32 print nothing, except in a
      // symbol set such as PC-8 that has characters there.
      if (byte == 0x07 || byte == 0x0B) return;
      // A zero byte is logged without being looked up. A byte from 0x20 up that the symbol set
      // lacks is dropped without an entry in the skip log.
      if (byte == 0 || (!pcl_print_character(state, byte) && byte < 0x20))
        state.skipped.skip(SkipLog::control_code(byte), state.stream_bytes(1));
  }
}

}  // namespace bv::render
