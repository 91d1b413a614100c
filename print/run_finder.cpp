#include "print/run_finder.h"

namespace bv::print {

namespace {

constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kAnchor = 0x7F;
constexpr int kBlanksEndingRun = 3;

// A position past either end reads as no byte at all: it is neither a blank
// nor any listed character.
std::optional<std::uint8_t> byte_at(const Bytes& s, long i) {
  if (i < 1 || static_cast<std::size_t>(i) > s.size()) return std::nullopt;
  return at(s, i);
}

}  // namespace

TextRun find_run(const CharTables& tables, const Bytes& f, const Bytes& raw_row, const Strip& strip, long p) {
  const long length = static_cast<long>(f.size());
  while (byte_at(f, p) == kBlank && p < length) ++p;
  if (p > length || byte_at(f, p) == kBlank) return {};

  long q = p + 1;
  int blank_count = 0;
  for (;;) {
    if (q > strip.c) {
      q = strip.c;
      break;
    }
    // The column after position q: a graphic character there ends the run
    // before it, for the graphics pass to print.
    if (auto next = byte_at(raw_row, strip.s + q); next && tables.in_graphics_list(*next)) break;
    const std::uint8_t ch = at(f, q);
    if (tables.in_marker_list(ch) || ch == kAnchor) {
      --q;
      break;
    }
    if (ch == kBlank) {
      if (++blank_count == kBlanksEndingRun) break;
      ++q;
      continue;
    }
    // Text, and also the bytes that neither filter removes (00h, 08h, 0Ah..,
    // 220..239, ...): they have no rule of their own and travel with the
    // text around them.
    ++q;
    blank_count = 0;
  }
  return {p, q};
}

}  // namespace bv::print
