#pragma once
// A plain character printer: 10 characters per inch, 6 lines per inch, the
// PC character set. CR returns the head without feeding the paper, so the
// text that follows overprints the line (bvprint's character path puts
// each piece of a line down that way); BS steps back one column to strike
// the next character over the last; LF feeds a line and returns the head,
// so plain text files print as they read; FF starts a new page. Other
// control codes print nothing.
#include "render/byte_source.h"
#include "render/printer_setup.h"
#include "render/skip_log.h"

namespace bv::render {

void print_text(ByteSource& stream, const PrinterSetup& setup, const PageOutput& output, SkipLog& skipped);

}  // namespace bv::render
