/*
 * Turns font escape sequences into changes to one of two font requests and to the store of soft
 * fonts. Selections edit a request in place, while downloads and font control work on the font ID
 * and character code that earlier D and E commands left in the state. So those have to come before
 * the data or action that uses them.
 */
#include "render/pcl_font_commands.h"

#include "render/pcl_text.h"

namespace bv::render {

namespace {

// Symbol set numbers run to 1023; a larger one names no set at all.
constexpr int kLargestSymbolSetNumber = 1023;

bool font_control(PclState& state, int how) {
  switch (how) {
    case 0: state.soft_fonts.delete_all(); break;
    case 1: state.soft_fonts.delete_temporary(); break;
    case 2: state.soft_fonts.delete_font(state.font_id); break;
    case 3: state.soft_fonts.delete_character(state.font_id, state.char_code); break;
    case 4: state.soft_fonts.make_permanent(state.font_id, false); break;
    case 5: state.soft_fonts.make_permanent(state.font_id, true); break;
    default: return false;
  }
  // The font in use may be the one just deleted, so this follows each action carried out.
  pcl_font_changed(state);
  return true;
}

}  // namespace

bool pcl_font_selection(PclState& state, const PclCommand& command) {  // ESC ( and ESC )
  PclFontRequest& font = state.fonts[command.parameterized == '(' ? 0 : 1];
  if (command.group == 's') {
    switch (command.parameter) {
      case 'P': font.proportional = command.as_int() == 1; break;
      case 'H':
        if (command.value > 0) font.pitch = command.value;
        break;
      case 'V':
        if (command.value > 0) font.height = command.value;
        break;
      case 'S': font.style = command.as_int(); break;
      case 'B': font.weight = command.as_int(); break;
      case 'T': font.typeface = command.as_int(); break;
      case 'W':
        // Downloads return here, before the selection code below, and so leave the request as it
        // was.
        if (command.parameterized == ')')
          return state.soft_fonts.define_font(state.font_id, command.data) ? true : false;
        return state.soft_fonts.define_character(state.font_id, state.char_code, command.data) ? true : false;
      default: return false;
    }
    // Choosing by attributes drops a font chosen by ID; -1 stands for none.
    font.soft_font_id = -1;
    pcl_font_changed(state);
    return true;
  }
  if (command.group != 0) return false;  // symbol set definitions and the like
  switch (command.parameter) {
    case 'X': {
      const SoftFont* soft = state.soft_fonts.find(command.as_int());
      // An unknown ID, or a font without a bitmap, leaves the current choice standing.
      if (soft == nullptr || !soft->bitmap) return false;
      font.soft_font_id = command.as_int();
      break;
    }
    case '@':
      if (command.as_int() == 3) font = PclFontRequest{};
      break;
    default:
      if (command.as_int() < 0 || command.as_int() > kLargestSymbolSetNumber) return false;
      // Number and letter pack into one value: 8U gives 8 * 32 + (85 - 64) = 277.
      font.symbol_set = command.as_int() * 32 + (command.parameter - 64);
      font.soft_font_id = -1;
  }
  pcl_font_changed(state);
  return true;
}

bool pcl_download_command(PclState& state, const PclCommand& command) {  // ESC *c D, E, F
  switch (command.parameter) {
    case 'D': state.font_id = command.as_int(); return true;
    case 'E': state.char_code = command.as_int(); return true;
    case 'F': return font_control(state, command.as_int());
    default: return false;
  }
}

}  // namespace bv::render
