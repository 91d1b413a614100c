#pragma once
// One bvrender run: read the stream, choose the printer, print its pages
// onto the output, report on standard error. Returns the exit status.
#include <string>

#include "render/command_line.h"

namespace bv::render {

int run_render(const RenderOptions& options, std::string& report);

}  // namespace bv::render
