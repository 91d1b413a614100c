#pragma once
// Runs a hand-made stream through one printer language and keeps the pages
// it printed, for tests that look at the marks.
#include <string>
#include <vector>

#include "render/escp_printer.h"
#include "render/page.h"
#include "render/pcl_printer.h"
#include "render/text_printer.h"

namespace bvtest {

using bv::render::Page;

struct Printed {
  std::vector<Page> pages;
  bv::render::SkipLog skipped;
};

template <typename PrintFunction>
Printed print_with(PrintFunction print, const std::string& stream,
                   bv::render::PrinterSetup setup = bv::render::PrinterSetup{}) {
  Printed printed;
  const bv::render::PageOutput output = [&printed](const Page& page) {
    printed.pages.push_back(page);
    return true;
  };
  bv::render::ByteSource source(stream);
  print(source, setup, output, printed.skipped);
  return printed;
}

inline Printed pcl(const std::string& stream, bv::render::PrinterSetup setup = {}) {
  return print_with(bv::render::print_pcl, stream, setup);
}
inline Printed escp(const std::string& stream, bv::render::PrinterSetup setup = {}) {
  return print_with(bv::render::print_escp, stream, setup);
}
inline Printed text(const std::string& stream) { return print_with(bv::render::print_text, stream); }

// Page units from printer units.
constexpr double dots(double n) { return n * 24; }          // 1/300 inch
constexpr double decipoints(double n) { return n * 10; }    // 1/720 inch
constexpr double inches(double n) { return n * 7200; }

const std::string kEsc = "\x1B";

}  // namespace bvtest
