#include "print/page/run_finder.h"

#include <optional>

#include "common/char_classes.h"
#include "common/form_codes.h"

namespace bv::print {

namespace {

constexpr int kBlanksEndingRun = 3;

// A position past either end reads as no byte at all: it is neither a blank
// nor any listed character.
std::optional<std::uint8_t> byte_at(const Bytes& text, long position) {
  if (position < 1 || static_cast<std::size_t>(position) > text.size()) return std::nullopt;
  return at(text, position);
}

}  // namespace

TextRun find_run(const CharTables& tables, const Bytes& text, const Bytes& raw_row, const Strip& strip, long from) {
  const long length = static_cast<long>(text.size());
  long first = from;
  while (byte_at(text, first) == cp437::kBlank && first < length) ++first;
  if (first > length || byte_at(text, first) == cp437::kBlank) return {};

  long last = first + 1;
  int blank_count = 0;
  for (;;) {
    if (last > strip.width) {
      last = strip.width;
      break;
    }
    // The column after position last: a graphic character there ends the
    // run before it, for the graphics pass to print.
    if (auto next = byte_at(raw_row, strip.first_column + last); next && tables.in_graphics_list(*next)) break;
    const std::uint8_t ch = at(text, last);
    if (tables.in_marker_list(ch) || ch == kWindowAnchor) {
      --last;
      break;
    }
    if (ch == cp437::kBlank) {
      if (++blank_count == kBlanksEndingRun) break;
      ++last;
      continue;
    }
    // Text, and also the bytes that neither filter removes (00h, 08h, 0Ah..,
    // 220..239, ...): they have no rule of their own and travel with the
    // text around them.
    ++last;
    blank_count = 0;
  }
  return {first, last};
}

}  // namespace bv::print
