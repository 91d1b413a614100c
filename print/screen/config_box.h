#pragma once
// The print configuration box: six rows above the message line that state
// what is about to be printed and how. Nothing on it takes input.
#include "common/bytes.h"
#include "common/settings.h"
#include "host/text_screen.h"

namespace bv::print {

struct BoxContents {
  Bytes printer_name;  // the driver description
  Bytes device;        // the output device
  bool landscape = false;
  int print_width = kDefaultCarriageWidth;
  Bytes file_name;  // the form's file name as loaded
  int copies = 1;
};

// Rows bottom - 6 .. bottom - 1 in light red on black; the cursor is left
// hidden.
void show_configuration_box(host::TextScreen& screen, int bottom_row, const BoxContents& box);

}  // namespace bv::print
