#pragma once
// An Epson ESC/P dot-matrix printer (9-pin, 24-pin, or an IBM Proprinter's
// line spacing): reads a stream as it comes and hands out each page it
// prints.
#include "render/byte_source.h"
#include "render/printer_setup.h"
#include "render/skip_log.h"

namespace bv::render {

void print_escp(ByteSource& stream, const PrinterSetup& setup, const PageOutput& output, SkipLog& skipped);

}  // namespace bv::render
