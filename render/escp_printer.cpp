/*
 * Reads the stream a byte at a time and sorts each byte: an introducer hands the rest of its
 * command to the command reader, a control code moves the carriage or switches a style, and a
 * printable byte becomes a character. All of them work on one EscpState, so what one byte sets
 * governs those after it. The loop ends when the stream runs out or the carriage has stopped, and
 * the carriage is finished either way.
 */
#include "render/escp_printer.h"

#include <cmath>

#include "render/byte_source.h"
#include "render/escp_commands.h"
#include "render/escp_state.h"

namespace bv::render {

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kFs = 0x1C;
constexpr int kTabColumns = 8;

void tab(EscpState& state) {
  const double x = state.carriage.x();
  // A stop within half a unit of the head counts as reached, so a second tab goes on to the next.
  // The first match wins, which relies on ascending stops.
  for (double stop : state.tabs)
    if (stop > x + 0.5) {
      state.carriage.move_to(stop);
      return;
    }
  if (!state.tabs.empty()) return;
  const double every = kTabColumns * state.column();
  // At 10 pitch a stop falls every 5760 units, so from 5760 past the margin the head goes to
  // 11520. The 1e-9 keeps a quotient just under a whole number from choosing the stop already
  // reached.
  state.carriage.move_to(state.left_margin + (std::floor((x - state.left_margin) / every + 1e-9) + 1) * every);
}

void control(EscpState& state, unsigned char byte) {
  switch (byte) {
    case '\r': state.carriage.move_to(state.left_margin); return;
    case '\n':
    case '\v': state.line_feed(state.line_spacing); return;
    case '\f':
      state.line_double_width = false;
      state.carriage.move_to(state.left_margin);
      state.carriage.form_feed();
      return;
    case '\b': {
      const double back = state.advance(U' ');
      state.carriage.move_to(std::max(state.left_margin, state.carriage.x() - back));
      return;
    }
    case '\t': tab(state); return;
    case 0x0E: state.line_double_width = true; return;   // SO
    case 0x0F: state.condensed = true; return;           // SI
    case 0x12: state.condensed = false; return;          // DC2
    case 0x14: state.line_double_width = false; return;  // DC4
    case 0x18: state.skipped.skip("CAN", 1); return;
    case 0x07:
    case 0x11:
    case 0x13: return;  // BEL, DC1 and DC3: the bell and the printer's select, nothing to print
    default: state.skipped.skip(SkipLog::control_code(byte), 1); return;
  }
}

}  // namespace

void print_escp(ByteSource& stream, const PrinterSetup& setup, const PageOutput& output, SkipLog& skipped) {
  EscpState state(setup, output, skipped);
  while (!state.carriage.stopped()) {
    const int next = stream.get();
    if (next < 0) break;
    const auto byte = static_cast<unsigned char>(next);
    if (byte == kEsc) {
      apply_escp_command(state, stream);
      continue;
    }
    if (byte == kFs && state.is_24_pin()) {
      apply_fs_command(state, stream);
      continue;
    }
    const bool upper_control = state.italic_table && state.upper_controls && byte >= 0x80 && byte < 0xA0;
    if (byte < 0x20 || upper_control) {
      // Without its top bit, 8Ch acts as 0Ch, a form feed.
      control(state, static_cast<unsigned char>(byte & 0x7F));
      continue;
    }
    if (byte == 0x7F) {
      skipped.skip("DEL", 1);
      continue;
    }
    state.print(byte);
  }
  state.carriage.finish();
}

}  // namespace bv::render
