#pragma once
// Runs a hand-made stream through one printer language and keeps the pages
// it printed, for tests that look at the marks.
#include <algorithm>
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
// The setup of a dot-matrix printer of the given model, the rest as it comes.
inline bv::render::PrinterSetup model(bv::render::DotMatrixModel dot_matrix) {
  bv::render::PrinterSetup setup;
  setup.dot_matrix = dot_matrix;
  return setup;
}

inline Printed escp(const std::string& stream, bv::render::PrinterSetup setup = {}) {
  return print_with(bv::render::print_escp, stream, setup);
}
inline Printed text(const std::string& stream) { return print_with(bv::render::print_text, stream); }

// The dots of a page as the rectangles they make: each run of dots in a row,
// joined with the same run in the rows below it; in page units, top to
// bottom, left to right.
struct Stroke {
  double x = 0, y = 0, width = 0, height = 0;
};
inline std::vector<Stroke> strokes(const Page& page) {
  const bv::render::PageDots& dots = page.dots;
  struct Open {
    int first, count, top, bottom;
  };
  std::vector<Open> done, open;
  for (int row = 0; row <= dots.rows(); ++row) {
    std::vector<Open> now;
    if (const std::uint8_t* bits = dots.row(row))
      bv::render::for_each_run(bits, dots.columns(), [&](int first, int count) { now.push_back({first, count, row, row + 1}); });
    for (Open& run : now)
      for (Open& before : open)
        if (before.first == run.first && before.count == run.count && before.bottom == row) {
          run.top = before.top;
          before.count = -1;
        }
    for (const Open& before : open)
      if (before.count >= 0) done.push_back(before);
    open = now;
  }
  std::sort(done.begin(), done.end(), [](const Open& a, const Open& b) {
    return a.top != b.top ? a.top < b.top : a.first < b.first;
  });
  std::vector<Stroke> out;
  for (const Open& run : done)
    out.push_back({run.first * dots.dot_width(), run.top * dots.dot_height(), run.count * dots.dot_width(),
                   (run.bottom - run.top) * dots.dot_height()});
  return out;
}

// Whether the dot at a place on the sheet (page units) is set.
inline bool dot_at(const Page& page, double x, double y) {
  const std::uint8_t* bits = page.dots.row(page.dots.row_at(y));
  const int column = page.dots.column_at(x);
  return bits != nullptr && column >= 0 && column < page.dots.columns() && (bits[column / 8] & (0x80 >> (column % 8)));
}

// The dots of a part of the sheet as text, '#' set and '.' clear, sampled
// every `step` page units from (x, y), rows separated by '/'.
inline std::string picture(const Page& page, double x, double y, int columns, int rows, double step) {
  std::string out;
  for (int row = 0; row < rows; ++row) {
    if (row > 0) out += '/';
    for (int column = 0; column < columns; ++column)
      out += dot_at(page, x + (column + 0.5) * step, y + (row + 0.5) * step) ? '#' : '.';
  }
  return out;
}

// Page units from printer units.
constexpr double dots(double n) { return n * 24; }          // 1/300 inch
constexpr double decipoints(double n) { return n * 10; }    // 1/720 inch
constexpr double inches(double n) { return n * 7200; }

const std::string kEsc = "\x1B";

}  // namespace bvtest
