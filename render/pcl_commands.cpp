#include "render/pcl_commands.h"

#include <algorithm>
#include <cmath>

#include "render/pcl_font_commands.h"
#include "render/pcl_graphics_commands.h"
#include "render/pcl_text.h"

namespace bv::render {

namespace {

constexpr double kDecipoint = kUnitsPerInch / 720;
constexpr std::size_t kCursorStackDepth = 20;
constexpr int kLargestCopies = 999;
// The motion indexes go to 7 inches down and 10 inches across.
constexpr double kLargestVmi = 336 * kUnitsPerInch / 48;
constexpr double kLargestHmi = 10 * kUnitsPerInch;

enum class Handled { Yes, Skipped };

// The move a value asks for: absolute from `origin`, or relative with a sign.
double moved(const PclCommand& c, double current, double origin, double step) {
  return c.is_signed ? current + c.value * step : origin + c.value * step;
}

Handled page_format(PclState& s, const PclCommand& c) {  // ESC &l
  const int n = c.as_int();
  switch (c.parameter) {
    case 'A':
      if (auto paper = paper_from_pcl_code(n)) {
        s.eject(false);
        s.set_page_format(*paper, s.landscape);
        return Handled::Yes;
      }
      return Handled::Skipped;
    case 'O':
      s.eject(false);
      s.set_page_format(s.paper, n % 2 == 1);
      return n >= 2 ? Handled::Skipped : Handled::Yes;
    case 'E':
      if (n >= 0 && n * s.vmi <= s.sheet_height) {
        s.top_margin = n * s.vmi;
        s.text_length = s.vmi > 0 ? std::floor((s.sheet_height - s.top_margin - kUnitsPerInch / 2) / s.vmi) * s.vmi : 0;
      }
      return Handled::Yes;
    case 'F':
      if (n >= 0 && s.top_margin + n * s.vmi <= s.sheet_height) s.text_length = n * s.vmi;
      return Handled::Yes;
    case 'L': s.perforation_skip = n != 0; return Handled::Yes;
    case 'C':
      if (c.value >= 0 && c.value * kUnitsPerInch / 48 <= kLargestVmi) s.vmi = c.value * kUnitsPerInch / 48;
      return Handled::Yes;
    case 'D':
      if (c.value > 0 && kUnitsPerInch / c.value <= kLargestVmi) s.vmi = kUnitsPerInch / c.value;
      if (c.value == 0) s.vmi = 0;
      return Handled::Yes;
    case 'X': s.copies = std::clamp(n, 1, kLargestCopies); return Handled::Yes;
    case 'H':
      if (n == 0) s.eject(false);
      return Handled::Yes;  // paper source: nothing to draw
    case 'M':
    case 'G':
    case 'S':
    case 'T':
    case 'U':
    case 'Z': return Handled::Yes;  // media type, output bin, duplex, job separation, offsets
    default: return Handled::Skipped;
  }
}

Handled cursor_and_margins(PclState& s, const PclCommand& c) {  // ESC &a
  switch (c.parameter) {
    case 'R': s.y = c.is_signed ? s.y + c.value * s.vmi : s.home_y() + c.value * s.vmi; break;
    case 'C': s.x = moved(c, s.x, 0, s.hmi); break;
    case 'H': s.x = moved(c, s.x, 0, kDecipoint); break;
    case 'V': s.y = moved(c, s.y, s.top_margin, kDecipoint); break;
    case 'L': {
      const double margin = c.value * s.hmi;
      if (margin >= 0 && margin < s.right_margin) s.left_margin = margin;
      if (s.x < s.left_margin) s.x = s.left_margin;
      return Handled::Yes;
    }
    case 'M': {
      const double margin = std::min(s.logical_width, (c.value + 1) * s.hmi);
      if (margin > s.left_margin) s.right_margin = margin;
      return Handled::Yes;
    }
    case 'P': return c.as_int() == 0 ? Handled::Yes : Handled::Skipped;  // print direction
    case 'G': return Handled::Yes;                                       // duplex page side
    default: return Handled::Skipped;
  }
  s.clamp_cursor();
  return Handled::Yes;
}

Handled motion(PclState& s, const PclCommand& c) {  // ESC &k
  const int n = c.as_int();
  switch (c.parameter) {
    case 'H':
      if (c.value >= 0 && c.value * kUnitsPerInch / 120 <= kLargestHmi) s.hmi = c.value * kUnitsPerInch / 120;
      return Handled::Yes;
    case 'S':
      s.fonts[0].pitch = n == 2 ? 16.67 : n == 4 ? 12 : 10;
      s.fonts[0].soft_font_id = -1;
      pcl_font_changed(s);
      return Handled::Yes;
    case 'G':
      s.cr_adds_lf = n == 1 || n == 3;
      s.lf_adds_cr = s.ff_adds_cr = n == 2 || n == 3;
      return Handled::Yes;
    default: return Handled::Skipped;
  }
}

Handled cursor_stack(PclState& s, const PclCommand& c) {  // ESC &f#S
  if (c.as_int() == 0 && s.cursor_stack.size() < kCursorStackDepth) s.cursor_stack.emplace_back(s.x, s.y);
  if (c.as_int() == 1 && !s.cursor_stack.empty()) {
    std::tie(s.x, s.y) = s.cursor_stack.back();
    s.cursor_stack.pop_back();
    s.clamp_cursor();
  }
  return Handled::Yes;
}

Handled macro_control(PclState& s, int how) {  // ESC &f#X
  switch (static_cast<MacroControl>(how)) {
    case MacroControl::Start: return s.macros.start() ? Handled::Yes : Handled::Skipped;
    case MacroControl::Stop: return Handled::Yes;
    case MacroControl::Execute:
    case MacroControl::Call: {
      const std::string* body = s.macros.body();
      if (body == nullptr || !s.play || !s.macros.charge(body->size())) return Handled::Skipped;
      // The macro may delete itself while it runs.
      const std::string bytes = *body;
      ++s.macros.depth;
      s.play(bytes);
      --s.macros.depth;
      return Handled::Yes;
    }
    case MacroControl::OverlayOn: s.macros.set_overlay(true); return Handled::Yes;
    case MacroControl::OverlayOff: s.macros.set_overlay(false); return Handled::Yes;
    case MacroControl::DeleteAll: s.macros.delete_all(); return Handled::Yes;
    case MacroControl::DeleteTemporary: s.macros.delete_temporary(); return Handled::Yes;
    case MacroControl::DeleteCurrent: s.macros.delete_current(); return Handled::Yes;
    case MacroControl::MakeTemporary: s.macros.make_permanent(false); return Handled::Yes;
    case MacroControl::MakePermanent: s.macros.make_permanent(true); return Handled::Yes;
  }
  return Handled::Skipped;
}

Handled unit_of_measure(PclState& s, const PclCommand& c) {  // ESC &u#D
  static constexpr int kUnits[] = {96,  100, 120, 144, 150, 160, 180, 200,  225,  240,  288,  300,  360,
                                   400, 450, 480, 600, 720, 800, 900, 1200, 1440, 1800, 2400, 3600, 7200};
  for (int u : kUnits)
    if (u == c.as_int()) {
      s.unit = kUnitsPerInch / u;
      return Handled::Yes;
    }
  return Handled::Skipped;
}

Handled ampersand(PclState& s, const PclCommand& c) {
  switch (c.group) {
    case 'l': return page_format(s, c);
    case 'a': return cursor_and_margins(s, c);
    case 'k': return motion(s, c);
    case 'd': s.underline = c.parameter == 'D'; return Handled::Yes;
    case 's':
      if (c.parameter != 'C') return Handled::Skipped;
      s.wrap = c.as_int() == 0;
      return Handled::Yes;
    case 'f':
      if (c.parameter == 'S') return cursor_stack(s, c);
      if (c.parameter == 'Y') {
        s.macros.select(c.as_int());
        return Handled::Yes;
      }
      return c.parameter == 'X' ? macro_control(s, c.as_int()) : Handled::Skipped;
    case 'p':
      if (c.parameter != 'X') return Handled::Skipped;
      for (char byte : c.data) pcl_print_character(s, static_cast<unsigned char>(byte));
      return Handled::Yes;
    case 'u': return c.parameter == 'D' ? unit_of_measure(s, c) : Handled::Skipped;
    case 'r': return Handled::Yes;  // flush pages
    default: return Handled::Skipped;
  }
}

Handled star(PclState& s, const PclCommand& c) {
  switch (c.group) {
    case 'p':
      if (c.parameter == 'X')
        s.x = moved(c, s.x, 0, s.unit);
      else if (c.parameter == 'Y')
        s.y = moved(c, s.y, s.top_margin, s.unit);
      else
        return Handled::Skipped;
      s.clamp_cursor();
      return Handled::Yes;
    case 'r':
    case 't':
    case 'b': return pcl_raster_command(s, c) ? Handled::Yes : Handled::Skipped;
    case 'c': {
      const bool fonts = c.parameter == 'D' || c.parameter == 'E' || c.parameter == 'F';
      return (fonts ? pcl_download_command(s, c) : pcl_rectangle_command(s, c)) ? Handled::Yes : Handled::Skipped;
    }
    case 'o': return Handled::Yes;  // print quality
    default: return Handled::Skipped;
  }
}

Handled two_character(PclState& s, const PclCommand& c) {
  switch (c.parameter) {
    case 'E':
      s.eject(false);
      s.reset();
      return Handled::Yes;
    case '9':
      s.left_margin = 0;
      s.right_margin = s.logical_width;
      return Handled::Yes;
    case '=': s.y += s.vmi / 2; return Handled::Yes;
    default: return Handled::Skipped;
  }
}

Handled dispatch(PclState& s, const PclCommand& c) {
  switch (c.parameterized) {
    case 0: return two_character(s, c);
    case '&': return ampersand(s, c);
    case '*': return star(s, c);
    case '(':
    case ')': return pcl_font_selection(s, c) ? Handled::Yes : Handled::Skipped;
    case '%':
      if (c.parameter == 'X') {  // universal exit: a new job begins
        s.eject(false);
        s.reset();
        return Handled::Yes;
      }
      return c.parameter == 'A' ? Handled::Yes : Handled::Skipped;
    default: return Handled::Skipped;
  }
}

}  // namespace

std::string pcl_command_name(const PclCommand& c) {
  std::string name = "ESC ";
  if (c.parameterized != 0) name += c.parameterized;
  if (c.group != 0) name += c.group;
  if (c.parameterized != 0) name += '#';
  name += c.parameter;
  if (c.parameterized == '%' && c.parameter == 'B') name += " (HP-GL/2)";
  return name;
}

void apply_pcl_command(PclState& state, const PclCommand& command) {
  if (dispatch(state, command) == Handled::Skipped) state.skipped.skip(pcl_command_name(command));
}

}  // namespace bv::render
