/*
 * Builds the font file's name from number and orientation, then copies that file to the printer
 * under a Reading of its own, whose end is the result.
 */
#include "print/job/soft_font.h"

#include "common/numeric.h"
#include "print/fixed_strings.h"
#include "print/io/reading.h"
#include "print/io/send_file.h"

namespace bv::print {

Bytes soft_font_name(int font_number, bool landscape) {
  return "BVFONT" + number_text(font_number) + (landscape ? ".USL" : ".USP");
}

LoadEnd download_soft_font(int font_number, bool landscape, MessageLine& messages, FileAccess& files,
                           OutputChannel& out) {
  const Bytes name = soft_font_name(font_number, landscape);
  messages.show_status_text(fixed::kDownloading + name);
  // A missing file counts as Complete, so the caller does not take it for a cancel.
  if (!files.is_readable_file(name)) return LoadEnd::Complete;
  Reading reading(files);
  send_file(files, reading, name, out);
  return reading.end();
}

}  // namespace bv::print
