/*
 * Drives the printer: items are read one at a time and either recorded into a macro or carried out
 * on one shared state. Macro playback goes through the same loop with its own reader, so macros
 * can nest.
 */
#include "render/pcl_printer.h"

#include "render/pcl_commands.h"
#include "render/pcl_macros.h"
#include "render/pcl_reader.h"
#include "render/pcl_state.h"
#include "render/pcl_text.h"

namespace bv::render {

namespace {

bool ends_macro(const PclItem& item) {
  const PclCommand& command = item.command;
  return item.kind == PclItem::Kind::Command && command.parameterized == '&' && command.group == 'f' &&
         command.parameter == 'X' && command.as_int() == static_cast<int>(MacroControl::Stop);
}

void run(PclState& state, ByteSource& source) {
  PclReader reader(source);
  PclItem item;
  // The flag is shared, so a stop raised inside a macro also ends the loops around it.
  while (!state.stopped) {
    // Has to be set before the read, since recording needs the item's raw bytes.
    reader.keep_raw(state.macros.recording());
    if (!reader.next(item)) break;
    if (state.macros.recording()) {
      // The stop command itself is not recorded; other commands are stored without being run.
      if (ends_macro(item))
        state.macros.stop();
      else
        state.macros.record(item.raw);
      continue;
    }
    switch (item.kind) {
      case PclItem::Kind::Byte: pcl_byte(state, item.byte); break;
      case PclItem::Kind::Command: apply_pcl_command(state, item); break;
      case PclItem::Kind::Junk: state.skipped.skip("ESC (incomplete sequence)", state.stream_bytes(item.size)); break;
    }
  }
}

}  // namespace

void print_pcl(ByteSource& stream, const PrinterSetup& setup, const PageOutput& output, SkipLog& skipped) {
  PclState state(setup, output, skipped);
  // Set before the first run, because commands in the stream may play macros.
  state.play = [&state](std::string_view bytes) {
    ByteSource macro(bytes);
    run(state, macro);
  };
  run(state, stream);
  // Closes a recording the stream left open; otherwise it does nothing.
  state.macros.stop();
  if (!state.stopped) state.eject(false);
}

}  // namespace bv::render
