#include "print/job/soft_font.h"

#include "common/numeric.h"
#include "print/fixed_strings.h"
#include "print/io/send_file.h"

namespace bv::print {

Bytes soft_font_name(int font_number, bool landscape) {
  return "BVFONT" + number_text(font_number) + (landscape ? ".USL" : ".USP");
}

void download_soft_font(int font_number, bool landscape, MessageLine& messages, FileAccess& files, OutputChannel& out) {
  const Bytes name = soft_font_name(font_number, landscape);
  messages.show_status_text(fixed::kDownloading + name);
  if (!files.is_readable_file(name)) return;
  send_file(files, name, out);
}

}  // namespace bv::print
