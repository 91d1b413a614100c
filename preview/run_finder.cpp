/*
 * Finds the next text run in a row by skipping blanks from start and then moving the end forward
 * until a stopping rule applies. Searching again from behind the last position gives the following
 * run.
 */
#include "preview/run_finder.h"

#include <algorithm>

#include "common/char_classes.h"

namespace bv::preview {

namespace {

constexpr int kBlanksEndingRun = 3;

bool blank_at(const Bytes& text, long position) {
  return position >= 1 && static_cast<std::size_t>(position) <= text.size() && at(text, position) == cp437::kBlank;
}

}  // namespace

TextRun find_run(const CharTables& tables, const Bytes& text, const Bytes& grid, long columns, long start) {
  const long length = static_cast<long>(text.size());
  while (blank_at(text, start) && start < length) ++start;
  if (start < 1 || start > length || blank_at(text, start)) return {};

  // The character at start is not tested, so a marker there opens its run instead of ending it.
  long end = start + 1;
  int blank_count = 0;
  for (;;) {
    if (end > columns || end > length) {
      end = std::min(columns, length);
      break;
    }
    if (static_cast<std::size_t>(end) <= grid.size() && tables.in_graphics_list(at(grid, end))) break;
    const std::uint8_t code = at(text, end);
    if (tables.in_marker_list(code)) {
      --end;
      break;
    }
    if (code == cp437::kBlank) {
      // A, B and three blanks from position 1 make the run 1..5.
      if (++blank_count == kBlanksEndingRun) break;
    } else {
      blank_count = 0;
    }
    ++end;
  }
  return {start, end};
}

}  // namespace bv::preview
