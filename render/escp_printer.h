#pragma once
// An Epson ESC/P dot-matrix printer (9-pin, 24-pin, or an IBM Proprinter's
// line spacing): reads a whole stream and hands out each page it prints.
#include <string_view>

#include "render/printer_setup.h"
#include "render/skip_log.h"

namespace bv::render {

void print_escp(std::string_view stream, const PrinterSetup& setup, const PageOutput& output, SkipLog& skipped);

}  // namespace bv::render
