/*
 * Builds a six-row framed summary of the printer, device, orientation, file and copies, and draws
 * it from seven to two rows above the run's bottom row. It then leaves the cursor hidden.
 */
#include "common/form_files.h"
#include "common/picture.h"
#include "print/steps.h"

namespace bv::print {

namespace {

// Box-drawing characters of code page 437.
const Bytes kH = "\xC4";   // horizontal line
const Bytes kV = "\xB3";   // vertical line
const Bytes kTL = "\xDA";  // top left corner
const Bytes kTR = "\xBF";  // top right corner
const Bytes kBL = "\xC0";  // bottom left corner
const Bytes kBR = "\xD9";  // bottom right corner

Bytes repeat(const Bytes& s, int n) {
  Bytes r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

}  // namespace

void show_configuration_box(PrintRun& run) {
  const Bytes orientation = run.settings.landscape == 1 ? "Landscape" : "Portrait";
  // The fillers are counted to make 80 columns: the top row is 1 + 56 + 21 + 1 + 1, the bottom 1 +
  // 1 + 9 + 68 + 1. A longer label needs a filler shorter by as much, or the right border moves
  // out of line.
  const Bytes rows[6] = {
      kTL + repeat(kH, 56) + " Print Configuration " + kH + kTR,
      kV + format_picture("        Printer: \\" + blanks(48) + "\\", {run.driver.driver_description()}) + blanks(11) + kV,
      kV + format_picture(" Logical Device: \\" + blanks(10) + "\\", {run.settings.output_device}) + blanks(49) + kV,
      kV + format_picture("    Orientation: \\       \\", {orientation}) + blanks(26) + kV +
          format_picture(" ### column print width  ", {static_cast<long>(run.print_width)}) + kV,
      kV + format_picture("           File: \\          \\", {form_file_name(run.form_name)}) + blanks(23) + kV +
          format_picture("  ## copy(s)", {static_cast<long>(run.settings.copies)}) + blanks(13) + kV,
      kBL + kH + " Brevano " + repeat(kH, 68) + kBR,
  };
  host::TextScreen& s = run.m.screen();
  s.set_text_attr(12);  // light red on black
  for (int i = 0; i < 6; ++i) {
    s.set_cursor(run.bottom_row - 7 + i, 0);
    s.print(rows[i]);
  }
  s.set_cursor_visible(false);
}

}  // namespace bv::print
