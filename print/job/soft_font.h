#pragma once
// The soft-font download of printer kind 1: the configured soft-font file
// sent before the first form, so that grid text marked 240 prints in it. The
// file is a ready-made printer download, copied byte for byte.
#include "print/io/file_access.h"
#include "print/io/output_channel.h"
#include "print/screen/message_line.h"
#include "print/state/outcome.h"

namespace bv::print {

// "BVFONT" + the font number + ".USL" (landscape) or ".USP" (portrait).
Bytes soft_font_name(int font_number, bool landscape);

// "Downloading " and the name on the message line, then the file from the
// current directory in 512-byte blocks through send, so that Esc and printer
// errors behave as in printing. A missing file sends nothing and shows
// nothing more. The end of reading the file (Cancelled after a cancelled
// disk error).
LoadEnd download_soft_font(int font_number, bool landscape, MessageLine& messages, FileAccess& files,
                           OutputChannel& out);

}  // namespace bv::print
