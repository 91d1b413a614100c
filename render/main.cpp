// bvrender: draws the pages a PCL laser, an ESC/P dot-matrix or a plain
// character printer would print from a byte stream, to PDF and PNG; started
// by CUPS (job-id user title copies options [file]), it is the forms queue's
// filter.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/command_line.h"
#include "render/cups_filter.h"
#include "render/render_run.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (bv::render::is_filter_call(words)) {
    bv::render::FilterEnvironment environment;
    if (const char* ppd = std::getenv("PPD")) environment.ppd_path = ppd;
    if (const char* type = std::getenv("FINAL_CONTENT_TYPE")) environment.final_content_type = type;
    return bv::render::run_filter(words, environment);
  }
  const bv::render::RenderOptions options = bv::render::parse_render_options(words);
  if (options.help) {
    std::fputs(bv::render::kRenderUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("bvrender %s\n", BV_VERSION);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "bvrender: %s\n%s", options.error.c_str(), bv::render::kRenderUsage);
    return 64;
  }
  std::string report;
  const int status = bv::render::run_render(options, report);
  std::fputs(report.c_str(), stderr);
  return status;
}
