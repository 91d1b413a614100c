#include "render/pcl_font_commands.h"

#include "render/pcl_text.h"

namespace bv::render {

namespace {

// Symbol set numbers run to 1023; a larger one names no set at all.
constexpr int kLargestSymbolSetNumber = 1023;

bool font_control(PclState& s, int how) {
  switch (how) {
    case 0: s.soft_fonts.delete_all(); break;
    case 1: s.soft_fonts.delete_temporary(); break;
    case 2: s.soft_fonts.delete_font(s.font_id); break;
    case 3: s.soft_fonts.delete_character(s.font_id, s.char_code); break;
    case 4: s.soft_fonts.make_permanent(s.font_id, false); break;
    case 5: s.soft_fonts.make_permanent(s.font_id, true); break;
    default: return false;
  }
  pcl_font_changed(s);
  return true;
}

}  // namespace

bool pcl_font_selection(PclState& s, const PclCommand& c) {  // ESC ( and ESC )
  PclFontRequest& font = s.fonts[c.parameterized == '(' ? 0 : 1];
  if (c.group == 's') {
    switch (c.parameter) {
      case 'P': font.proportional = c.as_int() == 1; break;
      case 'H':
        if (c.value > 0) font.pitch = c.value;
        break;
      case 'V':
        if (c.value > 0) font.height = c.value;
        break;
      case 'S': font.style = c.as_int(); break;
      case 'B': font.weight = c.as_int(); break;
      case 'T': font.typeface = c.as_int(); break;
      case 'W':
        if (c.parameterized == ')') return s.soft_fonts.define_font(s.font_id, c.data) ? true : false;
        return s.soft_fonts.define_character(s.font_id, s.char_code, c.data) ? true : false;
      default: return false;
    }
    font.soft_font_id = -1;
    pcl_font_changed(s);
    return true;
  }
  if (c.group != 0) return false;  // symbol set definitions and the like
  switch (c.parameter) {
    case 'X': {
      const SoftFont* soft = s.soft_fonts.find(c.as_int());
      if (soft == nullptr || !soft->bitmap) return false;
      font.soft_font_id = c.as_int();
      break;
    }
    case '@':
      if (c.as_int() == 3) font = PclFontRequest{};
      break;
    default:
      if (c.as_int() < 0 || c.as_int() > kLargestSymbolSetNumber) return false;
      font.symbol_set = c.as_int() * 32 + (c.parameter - 64);
      font.soft_font_id = -1;
  }
  pcl_font_changed(s);
  return true;
}

bool pcl_download_command(PclState& s, const PclCommand& c) {  // ESC *c D, E, F
  switch (c.parameter) {
    case 'D': s.font_id = c.as_int(); return true;
    case 'E': s.char_code = c.as_int(); return true;
    case 'F': return font_control(s, c.as_int());
    default: return false;
  }
}

}  // namespace bv::render
