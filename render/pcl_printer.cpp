#include "render/pcl_printer.h"

#include "render/pcl_commands.h"
#include "render/pcl_reader.h"
#include "render/pcl_state.h"
#include "render/pcl_text.h"

namespace bv::render {

void print_pcl(std::string_view stream, const PrinterSetup& setup, const PageOutput& output, SkipLog& skipped) {
  PclState state(setup, output, skipped);
  PclReader reader(stream);
  PclItem item;
  while (reader.next(item)) {
    switch (item.kind) {
      case PclItem::Kind::byte: pcl_byte(state, item.byte); break;
      case PclItem::Kind::command: apply_pcl_command(state, item.command); break;
      case PclItem::Kind::junk: skipped.skip("ESC (incomplete sequence)"); break;
    }
  }
  state.eject(false);
}

}  // namespace bv::render
