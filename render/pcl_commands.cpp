/*
 * Carries out one parsed PCL command by changing the page state. A command is routed by its
 * introducing character, then its group, then its final letter, and fonts, raster graphics and
 * rectangles go on to their own modules. Each handler reports whether the command was dealt with,
 * and one that was not is logged under its name with its size in the stream. Commands that change
 * the sheet eject the current page first, so what is already printed keeps the format it was
 * printed in.
 */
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

// Yes also covers commands that are understood but have nothing to draw, and some whose value is
// out of range and ignored; only Skipped reaches the log.
enum class Handled { Yes, Skipped };

// The move a number asks for: absolute from `origin`, or relative with a sign.
double moved(const PclCommand& command, double current, double origin, double step) {
  return command.is_signed ? current + command.value * step : origin + command.value * step;
}

// ESC &l#P: the page length in lines at the line spacing of the moment
// chooses the paper: the shortest of the printer's sizes that holds them.
Handled page_length(PclState& state, int lines) {
  // The first size that fits is taken, so the order matters: it runs from the shortest portrait
  // sheet to the longest. 66 lines at a spacing of 1200 units need 79200; A5 and Executive are too
  // short, and Letter holds them exactly.
  static constexpr Paper kSizes[] = {Paper::A5,    Paper::Executive, Paper::Letter, Paper::A4,
                                     Paper::Legal, Paper::A3,        Paper::Ledger};
  // With no line spacing a count of lines has no length to compare.
  if (lines <= 0 || state.vmi <= 0) return Handled::Skipped;
  const double length = lines * state.vmi;
  for (Paper paper : kSizes) {
    const SheetSize sheet = sheet_size(paper);
    // A hundredth of an inch of slack lets a length that is over only by rounding still fit.
    if ((state.landscape ? sheet.width : sheet.height) + kUnitsPerInch / 100 < length) continue;
    state.eject(false);
    state.set_page_format(paper, state.landscape);
    return Handled::Yes;
  }
  return Handled::Skipped;
}

Handled page_format(PclState& state, const PclCommand& command) {  // ESC &l
  const int number = command.as_int();
  switch (command.parameter) {
    case 'A':
      if (auto paper = paper_from_pcl_code(number)) {
        state.eject(false);
        state.set_page_format(*paper, state.landscape);
        return Handled::Yes;
      }
      return Handled::Skipped;
    case 'O':
      state.eject(false);
      // Odd numbers give landscape and even ones portrait, so 2 and 3 still set an orientation
      // although they are logged as skipped.
      state.set_page_format(state.paper, number % 2 == 1);
      return number >= 2 ? Handled::Skipped : Handled::Yes;
    case 'E':
      if (number >= 0 && number * state.vmi <= state.sheet_height) {
        state.top_margin = number * state.vmi;
        // The text area is the whole lines left above a half-inch bottom margin. On a sheet 79200
        // high with lines of 1200, a top margin of 2 lines leaves 73200, or 61 lines. The spacing
        // can be zero, hence the test before dividing.
        state.text_length =
            state.vmi > 0
                ? std::floor((state.sheet_height - state.top_margin - kUnitsPerInch / 2) / state.vmi) * state.vmi
                : 0;
      }
      return Handled::Yes;
    case 'F':
      // A text length that would run off the sheet is ignored and the old one stays.
      if (number >= 0 && state.top_margin + number * state.vmi <= state.sheet_height)
        state.text_length = number * state.vmi;
      return Handled::Yes;
    case 'L': state.perforation_skip = number != 0; return Handled::Yes;
    case 'C':
      if (command.value >= 0 && command.value * kUnitsPerInch / 48 <= kLargestVmi)
        state.vmi = command.value * kUnitsPerInch / 48;
      return Handled::Yes;
    case 'D':
      // Here the value is lines per inch, so 6 also gives 1200 units. Zero is kept out of the
      // division and sets the spacing to zero on the next line.
      if (command.value > 0 && kUnitsPerInch / command.value <= kLargestVmi) state.vmi = kUnitsPerInch / command.value;
      if (command.value == 0) state.vmi = 0;
      return Handled::Yes;
    case 'X': state.copies = std::clamp(number, 1, kLargestCopies); return Handled::Yes;
    case 'H':
      if (number == 0) state.eject(false);
      return Handled::Yes;  // paper source: nothing to draw
    case 'U':               // left offset registration, in decipoints
      state.left_registration = command.value * kDecipoint;
      // The logical page has to be placed again at once for the new offset to take effect.
      state.place_logical_page();
      return Handled::Yes;
    case 'Z':  // top offset registration
      state.top_registration = command.value * kDecipoint;
      state.place_logical_page();
      return Handled::Yes;
    case 'P': return page_length(state, command.as_int());
    case 'M':
    case 'G':
    case 'S':
    case 'T': return Handled::Yes;  // media type, output bin, duplex, job separation
    default: return Handled::Skipped;
  }
}

Handled cursor_and_margins(PclState& state, const PclCommand& command) {  // ESC &a
  switch (command.parameter) {
    case 'R':
      // A signed row moves from the current line; an unsigned one counts from the home line, not
      // from the top margin as the decipoint move below does.
      state.y = command.is_signed ? state.y + command.value * state.vmi : state.home_y() + command.value * state.vmi;
      break;
    case 'C': state.x = moved(command, state.x, 0, state.hmi); break;
    case 'H': state.x = moved(command, state.x, 0, kDecipoint); break;
    case 'V': state.y = moved(command, state.y, state.top_margin, kDecipoint); break;
    case 'L': {
      const double margin = command.value * state.hmi;
      // A left margin at or past the right one is ignored. If the new margin lies to the right of
      // the cursor, the cursor is brought up to it.
      if (margin >= 0 && margin < state.right_margin) state.left_margin = margin;
      if (state.x < state.left_margin) state.x = state.left_margin;
      return Handled::Yes;
    }
    case 'M': {
      // The margin is the right edge of the named column, hence the 1 added: column 79 at 720
      // units a column gives 57600. It is capped at the logical page's width.
      const double margin = std::min(state.logical_width, (command.value + 1) * state.hmi);
      if (margin > state.left_margin) state.right_margin = margin;
      return Handled::Yes;
    }
    case 'P': return command.as_int() == 0 ? Handled::Yes : Handled::Skipped;  // print direction
    case 'G': return Handled::Yes;                                             // duplex page side
    default: return Handled::Skipped;
  }
  // Only the cursor moves get here; the margin cases have returned already.
  state.clamp_cursor();
  return Handled::Yes;
}

Handled motion(PclState& state, const PclCommand& command) {  // ESC &k
  const int number = command.as_int();
  switch (command.parameter) {
    case 'H':
      if (command.value >= 0 && command.value * kUnitsPerInch / 120 <= kLargestHmi)
        state.hmi = command.value * kUnitsPerInch / 120;
      return Handled::Yes;
    case 'S':
      state.fonts[0].pitch = number == 2 ? 16.67 : number == 4 ? 12 : 10;
      // The soft font is deselected along with the pitch change, and both must be set before the
      // font change is announced.
      state.fonts[0].soft_font_id = -1;
      pcl_font_changed(state);
      return Handled::Yes;
    case 'G':
      // 1 gives CR a line feed, 2 gives LF and FF a carriage return, 3 does both, and any other
      // value turns them all off.
      state.cr_adds_lf = number == 1 || number == 3;
      state.lf_adds_cr = state.ff_adds_cr = number == 2 || number == 3;
      return Handled::Yes;
    case 'W': return Handled::Yes;  // a DeskJet's print mode: nothing to draw, no data
    default: return Handled::Skipped;
  }
}

Handled cursor_stack(PclState& state, const PclCommand& command) {  // ESC &f#S
  // A push onto a full stack is dropped, and a pop from an empty one leaves the cursor where it
  // is; neither is logged.
  if (command.as_int() == 0 && state.cursor_stack.size() < kCursorStackDepth)
    state.cursor_stack.emplace_back(state.x, state.y);
  if (command.as_int() == 1 && !state.cursor_stack.empty()) {
    std::tie(state.x, state.y) = state.cursor_stack.back();
    state.cursor_stack.pop_back();
    // Margins or paper may have changed since the position was saved.
    state.clamp_cursor();
  }
  return Handled::Yes;
}

Handled macro_control(PclState& state, int how) {  // ESC &f#X
  switch (static_cast<MacroControl>(how)) {
    case MacroControl::Start: return state.macros.start() ? Handled::Yes : Handled::Skipped;
    case MacroControl::Stop: return Handled::Yes;
    case MacroControl::Execute:
    case MacroControl::Call: {
      const std::string* body = state.macros.body();
      // The charge comes last, so nothing is charged for a macro that does not exist or cannot be
      // played.
      if (body == nullptr || !state.play || !state.macros.charge(body->size())) return Handled::Skipped;
      // The macro may delete itself while it runs.
      const std::string bytes = *body;
      // Playing feeds the bytes back through the interpreter, which may run another macro; the
      // depth is raised for just that time.
      ++state.macros.depth;
      state.play(bytes);
      --state.macros.depth;
      return Handled::Yes;
    }
    case MacroControl::OverlayOn: state.macros.set_overlay(true); return Handled::Yes;
    case MacroControl::OverlayOff: state.macros.set_overlay(false); return Handled::Yes;
    case MacroControl::DeleteAll: state.macros.delete_all(); return Handled::Yes;
    case MacroControl::DeleteTemporary: state.macros.delete_temporary(); return Handled::Yes;
    case MacroControl::DeleteCurrent: state.macros.delete_current(); return Handled::Yes;
    case MacroControl::MakeTemporary: state.macros.make_permanent(false); return Handled::Yes;
    case MacroControl::MakePermanent: state.macros.make_permanent(true); return Handled::Yes;
  }
  // Numbers that match no macro control end up here.
  return Handled::Skipped;
}

Handled unit_of_measure(PclState& state, const PclCommand& command) {  // ESC &u#D
  // Each of these divides 7200 evenly, so a unit is a whole number of page units: 300 to the inch
  // makes 24. Any other number leaves the unit as it was.
  static constexpr int kUnits[] = {96,  100, 120, 144, 150, 160, 180, 200,  225,  240,  288,  300,  360,
                                   400, 450, 480, 600, 720, 800, 900, 1200, 1440, 1800, 2400, 3600, 7200};
  for (int units : kUnits)
    if (units == command.as_int()) {
      state.unit = kUnitsPerInch / units;
      return Handled::Yes;
    }
  return Handled::Skipped;
}

Handled ampersand(PclState& state, const PclCommand& command) {
  switch (command.group) {
    case 'l': return page_format(state, command);
    case 'a': return cursor_and_margins(state, command);
    case 'k': return motion(state, command);
    case 'd': state.underline = command.parameter == 'D'; return Handled::Yes;
    case 's':
      if (command.parameter != 'C') return Handled::Skipped;
      state.wrap = command.as_int() == 0;
      return Handled::Yes;
    case 'f':
      if (command.parameter == 'S') return cursor_stack(state, command);
      if (command.parameter == 'Y') {
        state.macros.select(command.as_int());
        return Handled::Yes;
      }
      return command.parameter == 'X' ? macro_control(state, command.as_int()) : Handled::Skipped;
    case 'p':
      if (command.parameter != 'X') return Handled::Skipped;
      // The data goes straight to the character printer, so bytes that would otherwise be control
      // codes are treated as characters.
      for (char byte : command.data) (void)pcl_print_character(state, static_cast<unsigned char>(byte));
      return Handled::Yes;
    case 'u': return command.parameter == 'D' ? unit_of_measure(state, command) : Handled::Skipped;
    case 'r': return Handled::Yes;  // flush pages
    default: return Handled::Skipped;
  }
}

Handled star(PclState& state, const PclCommand& command) {
  switch (command.group) {
    case 'p':
      if (command.parameter == 'X')
        state.x = moved(command, state.x, 0, state.unit);
      else if (command.parameter == 'Y')
        state.y = moved(command, state.y, state.top_margin, state.unit);
      else
        return Handled::Skipped;
      state.clamp_cursor();
      return Handled::Yes;
    case 'r':
    case 't':
    case 'b': return pcl_raster_command(state, command) ? Handled::Yes : Handled::Skipped;
    case 'c': {
      // Group c is shared: D, E and F manage downloaded fonts, and the other letters belong to
      // rectangles.
      const bool fonts = command.parameter == 'D' || command.parameter == 'E' || command.parameter == 'F';
      return (fonts ? pcl_download_command(state, command) : pcl_rectangle_command(state, command)) ? Handled::Yes
                                                                                                    : Handled::Skipped;
    }
    case 'o': return Handled::Yes;  // print quality
    default: return Handled::Skipped;
  }
}

Handled two_character(PclState& state, const PclCommand& command) {
  switch (command.parameter) {
    case 'E':
      // The page goes out before the reset, while the settings it was printed with still hold.
      state.eject(false);
      state.reset();
      return Handled::Yes;
    case '9':
      state.left_margin = 0;
      state.right_margin = state.logical_width;
      return Handled::Yes;
    // Half a line down: 600 units at a spacing of 1200.
    case '=': state.y += state.vmi / 2; return Handled::Yes;
    default: return Handled::Skipped;
  }
}

Handled dispatch(PclState& state, const PclCommand& command) {
  switch (command.parameterized) {
    case 0: return two_character(state, command);
    case '&': return ampersand(state, command);
    case '*': return star(state, command);
    case '(':
    case ')': return pcl_font_selection(state, command) ? Handled::Yes : Handled::Skipped;
    case '%':
      if (command.parameter == 'X') {  // universal exit: a new job begins
        state.eject(false);
        state.reset();
        return Handled::Yes;
      }
      return command.parameter == 'A' ? Handled::Yes : Handled::Skipped;
    default: return Handled::Skipped;
  }
}

}  // namespace

std::string pcl_command_name(const PclCommand& command) {
  std::string name = "ESC ";
  if (command.parameterized != 0) name += command.parameterized;
  if (command.group != 0) name += command.group;
  // The number is replaced by #, so commands that differ only in value share one name: ESC &l1A
  // and ESC &l26A both become ESC &l#A.
  if (command.parameterized != 0) name += '#';
  name += command.parameter;
  if (command.parameterized == '%' && command.parameter == 'B') name += " (HP-GL/2)";
  return name;
}

void apply_pcl_command(PclState& state, const PclItem& item) {
  const PclCommand& command = item.command;
  // A command whose data was over the limit is logged and not carried out at all.
  if (command.data_too_long) {
    state.skipped.skip(pcl_command_name(command) + " (data too long)", state.stream_bytes(item.size));
    return;
  }
  if (dispatch(state, command) == Handled::Skipped)
    state.skipped.skip(pcl_command_name(command), state.stream_bytes(item.size));
}

}  // namespace bv::render
