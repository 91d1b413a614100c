#include "preview/run_finder.h"

#include <algorithm>

#include "common/char_classes.h"

namespace bv::preview {

namespace {

constexpr int kBlanksEndingRun = 3;

bool blank_at(const Bytes& s, long i) {
  return i >= 1 && static_cast<std::size_t>(i) <= s.size() && at(s, i) == cp437::kBlank;
}

}  // namespace

TextRun find_run(const CharTables& tables, const Bytes& text, const Bytes& grid, long columns, long p) {
  const long length = static_cast<long>(text.size());
  while (blank_at(text, p) && p < length) ++p;
  if (p < 1 || p > length || blank_at(text, p)) return {};

  long e = p + 1;
  int blank_count = 0;
  for (;;) {
    if (e > columns || e > length) {
      e = std::min(columns, length);
      break;
    }
    if (static_cast<std::size_t>(e) <= grid.size() && tables.in_graphics_list(at(grid, e))) break;
    const std::uint8_t t = at(text, e);
    if (tables.in_marker_list(t)) {
      --e;
      break;
    }
    if (t == cp437::kBlank) {
      if (++blank_count == kBlanksEndingRun) break;
    } else {
      blank_count = 0;
    }
    ++e;
  }
  return {p, e};
}

}  // namespace bv::preview
