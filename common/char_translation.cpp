#include "common/char_translation.h"

#include <cstddef>
#include <cstdint>

namespace bv {
namespace {

constexpr char kEsc = 0x1B;
constexpr char kBackspace = 0x08;
constexpr std::uint8_t kBlank = 0x20;
// The national tables define the accented letters 128..175 only.
constexpr std::uint8_t kFirstNational = 128;
constexpr std::uint8_t kLastNational = 175;
// A text-window anchor cell in the grid.
constexpr char kAnchor = 0x7F;

std::uint8_t code(char ch) { return static_cast<std::uint8_t>(ch); }

Bytes through(const Table& table, const Bytes& s) {
  Bytes out = s;
  translate(out, table);
  return out;
}

template <typename NeedsPrefix>
Bytes prefix_bytes(const Bytes& prefix, const Bytes& s, NeedsPrefix needs_prefix) {
  if (prefix.empty()) return s;
  Bytes out;
  out.reserve(s.size() * 2);
  for (char ch : s) {
    if (needs_prefix(code(ch))) out += prefix;
    out += ch;
  }
  return out;
}

bool is_national(std::uint8_t c) { return c >= kFirstNational && c <= kLastNational; }

// An accented letter is sent as its accent (if it has one) and its base
// letter; type 4 printers place a non-spacing accent over the next letter by
// themselves, the others need a backspace to overstrike.
Bytes compose(const CharTables& t, const Bytes& s) {
  Bytes out;
  out.reserve(s.size() * 3);
  for (char ch : s) {
    const std::uint8_t c = code(ch);
    if (c < kFirstNational) {
      out += ch;
      continue;
    }
    const std::uint8_t accent = is_national(c) ? t.second_national[c] : kBlank;
    if (accent != kBlank) {
      out += static_cast<char>(accent);
      if (t.national_type != 4) out += kBackspace;
    }
    out += static_cast<char>(t.national[c]);
  }
  return out;
}

// Each letter is printed from its Epson national set (ESC "R" n), and set 0 is
// restored straight after it.
Bytes select_national_sets(const CharTables& t, const Bytes& s) {
  Bytes out;
  out.reserve(s.size() * 6);
  for (char ch : s) {
    const std::uint8_t c = code(ch);
    if (!is_national(c)) {
      out += ch;
      continue;
    }
    out += kEsc;
    out += 'R';
    out += static_cast<char>(t.national[c] - '0');
    out += static_cast<char>(t.second_national[c]);
    out += kEsc;
    out += 'R';
    out += '\0';
  }
  return out;
}

}  // namespace

Bytes translate_national_char_path(const CharTables& t, const Bytes& s) {
  if (t.compose) return compose(t, s);
  if (t.national_type == 7)
    return prefix_bytes(t.literal_prefix, s, [](std::uint8_t c) { return c >= 128 && c <= 159; });
  return through(t.national, s);
}

Bytes translate_national_dot_path(const CharTables& t, const Bytes& s) {
  switch (t.national_type) {
    case 0:
    case 5: return through(t.national, s);
    case 3: return select_national_sets(t, s);
    default: return s;
  }
}

Bytes prefix_control_bytes(const CharTables& t, const Bytes& s) {
  return prefix_bytes(t.literal_prefix, s, [](std::uint8_t c) { return c <= 31 || (c >= 128 && c <= 159); });
}

Bytes prefix_low_bytes(const CharTables& t, const Bytes& s) {
  return prefix_bytes(t.literal_prefix, s, [](std::uint8_t c) { return c <= 31; });
}

// An anchor (or a run of anchors) in front of shading takes that shading, so
// the window anchor does not punch a hole into a shaded area. Scanning from
// the right carries the shading through a run of anchors in one pass.
Bytes expand_shading_anchors(Bytes s) {
  for (const char shade : {'\xB0', '\xB1', '\xB2'}) {
    for (std::size_t i = s.size(); i-- > 1;) {
      if (s[i] == shade && s[i - 1] == kAnchor) s[i - 1] = shade;
    }
  }
  return s;
}

}  // namespace bv
