#include "render/escp_printer.h"

#include <cmath>

#include "render/escp_commands.h"
#include "render/escp_state.h"

namespace bv::render {

namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr int kTabColumns = 8;

void tab(EscpState& s) {
  const double x = s.carriage.x();
  for (double stop : s.tabs)
    if (stop > x + 0.5) {
      s.carriage.move_to(stop);
      return;
    }
  if (!s.tabs.empty()) return;
  const double every = kTabColumns * s.column();
  s.carriage.move_to(s.left_margin + (std::floor((x - s.left_margin) / every + 1e-9) + 1) * every);
}

void control(EscpState& s, unsigned char byte) {
  switch (byte) {
    case '\r': s.carriage.move_to(s.left_margin); return;
    case '\n':
    case '\v': s.line_feed(s.line_spacing); return;
    case '\f':
      s.line_double_width = false;
      s.carriage.move_to(s.left_margin);
      s.carriage.form_feed();
      return;
    case '\b': {
      const double back = s.advance(U' ');
      s.carriage.move_to(std::max(s.left_margin, s.carriage.x() - back));
      return;
    }
    case '\t': tab(s); return;
    case 0x0E: s.line_double_width = true; return;   // SO
    case 0x0F: s.condensed = true; return;           // SI
    case 0x12: s.condensed = false; return;          // DC2
    case 0x14: s.line_double_width = false; return;  // DC4
    case 0x18: s.skipped.skip("CAN"); return;
    default: return;  // NUL, BEL, DC1, DC3 and the rest print nothing
  }
}

}  // namespace

void print_escp(std::string_view stream, const PrinterSetup& setup, const PageOutput& output, SkipLog& skipped) {
  EscpState state(setup, output, skipped);
  std::size_t at = 0;
  while (at < stream.size()) {
    const auto byte = static_cast<unsigned char>(stream[at++]);
    if (byte == kEsc) {
      if (at < stream.size()) at = apply_escp_command(state, stream, at);
      continue;
    }
    const bool upper_control = state.italic_table && state.upper_controls && byte >= 0x80 && byte < 0xA0;
    if (byte < 0x20 || upper_control) {
      control(state, static_cast<unsigned char>(byte & 0x7F));
      continue;
    }
    if (byte == 0x7F) {
      skipped.skip("DEL");
      continue;
    }
    state.print(byte);
  }
  state.carriage.finish();
}

}  // namespace bv::render
