#pragma once
// Text on a PCL page: the control codes with their PCL meaning (CR, LF and
// FF under the line termination mode, BS, HT, SI and SO) and the printable
// characters, placed on the baseline at the cursor in the font the primary
// or secondary selection resolves to.
#include "render/pcl_state.h"

namespace bv::render {

void pcl_byte(PclState& state, unsigned char byte);
// Transparent print data: every byte is a character, even the control
// codes. False when the symbol set has no character there.
bool pcl_print_character(PclState& state, unsigned char byte);
// After a font selection: the motion index follows the new font.
void pcl_font_changed(PclState& state);

void pcl_carriage_return(PclState& state);
void pcl_line_feed(PclState& state);
void pcl_form_feed(PclState& state);

// The resident face a typeface number and the font attributes ask for.
FontStyle pcl_font_style(const PclFontRequest& request);

}  // namespace bv::render
