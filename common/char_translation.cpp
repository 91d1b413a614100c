#include "common/char_translation.h"

#include <cstddef>
#include <cstdint>

#include "common/char_classes.h"
#include "common/form_codes.h"
#include "common/printer_bytes.h"

namespace bv {
namespace {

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

// The national tables define the letters 128..175 only.
bool is_national(std::uint8_t c) { return c >= cp437::kFirstNational && c <= cp437::kLastNational; }

// An accented letter is sent as its accent (if it has one) and its base
// letter; type 4 printers place a non-spacing accent over the next letter by
// themselves, the others need a backspace to overstrike.
Bytes compose(const CharTables& t, const Bytes& s) {
  Bytes out;
  out.reserve(s.size() * 3);
  for (char ch : s) {
    const std::uint8_t c = code(ch);
    if (c < cp437::kFirstNational) {
      out += ch;
      continue;
    }
    const std::uint8_t accent = is_national(c) ? t.second_national[c] : cp437::kBlank;
    if (accent != cp437::kBlank) {
      out += static_cast<char>(accent);
      if (t.national_type != 4) out += printer_bytes::kBackspace;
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
    out += printer_bytes::kEsc;
    out += 'R';
    out += static_cast<char>(t.national[c] - '0');
    out += static_cast<char>(t.second_national[c]);
    out += printer_bytes::kEsc;
    out += 'R';
    out += printer_bytes::kNul;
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
  for (const std::uint8_t shade : {cp437::kLightShade, cp437::kMediumShade, cp437::kDarkShade}) {
    for (std::size_t i = s.size(); i-- > 1;) {
      if (static_cast<std::uint8_t>(s[i]) == shade && static_cast<std::uint8_t>(s[i - 1]) == kWindowAnchor)
        s[i - 1] = static_cast<char>(shade);
    }
  }
  return s;
}

}  // namespace bv
