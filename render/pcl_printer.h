#pragma once
// A PCL 5 laser printer: reads a stream as it comes and hands out each page
// it prints (a page that was marked and is ejected, or left over at the end).
#include "render/byte_source.h"
#include "render/printer_setup.h"
#include "render/skip_log.h"

namespace bv::render {

void print_pcl(ByteSource& stream, const PrinterSetup& setup, const PageOutput& output, SkipLog& skipped);

}  // namespace bv::render
