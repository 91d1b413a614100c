#include "common/char_translation.h"

#include <cstddef>
#include <cstdint>

#include "common/char_classes.h"
#include "common/form_codes.h"
#include "common/printer_bytes.h"

namespace bv {
namespace {

std::uint8_t code(char byte_value) { return static_cast<std::uint8_t>(byte_value); }

Bytes through(const Table& table, const Bytes& text) {
  Bytes out = text;
  translate(out, table);
  return out;
}

template <typename NeedsPrefix>
Bytes prefix_bytes(const Bytes& prefix, const Bytes& text, NeedsPrefix needs_prefix) {
  if (prefix.empty()) return text;
  Bytes out;
  out.reserve(text.size() * 2);
  for (char ch : text) {
    if (needs_prefix(code(ch))) out += prefix;
    out += ch;
  }
  return out;
}

// The national tables define the letters 128..175 only.
bool is_national(std::uint8_t code) { return code >= cp437::kFirstNational && code <= cp437::kLastNational; }

// An accented letter is sent as its accent (if it has one) and its base
// letter; type 4 printers place a non-spacing accent over the next letter by
// themselves, the others need a backspace to overstrike.
Bytes compose(const CharTables& tables, const Bytes& text) {
  Bytes out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    const std::uint8_t letter = code(ch);
    if (letter < cp437::kFirstNational) {
      out += ch;
      continue;
    }
    const std::uint8_t accent = is_national(letter) ? tables.second_national[letter] : cp437::kBlank;
    if (accent != cp437::kBlank) {
      out += static_cast<char>(accent);
      if (tables.national_type != 4) out += printer_bytes::kBackspace;
    }
    out += static_cast<char>(tables.national[letter]);
  }
  return out;
}

// Each letter is printed from its Epson national set (ESC "R" n), and set 0 is
// restored straight after it.
Bytes select_national_sets(const CharTables& tables, const Bytes& text) {
  Bytes out;
  out.reserve(text.size() * 6);
  for (char ch : text) {
    const std::uint8_t letter = code(ch);
    if (!is_national(letter)) {
      out += ch;
      continue;
    }
    out += printer_bytes::kEsc;
    out += 'R';
    out += static_cast<char>(tables.national[letter] - '0');
    out += static_cast<char>(tables.second_national[letter]);
    out += printer_bytes::kEsc;
    out += 'R';
    out += printer_bytes::kNul;
  }
  return out;
}

}  // namespace

Bytes translate_national_char_path(const CharTables& tables, const Bytes& text) {
  if (tables.compose) return compose(tables, text);
  if (tables.national_type == 7)
    return prefix_bytes(tables.literal_prefix, text, [](std::uint8_t code) { return code >= 128 && code <= 159; });
  return through(tables.national, text);
}

Bytes translate_national_dot_path(const CharTables& tables, const Bytes& text) {
  switch (tables.national_type) {
    case 0:
    case 5: return through(tables.national, text);
    case 3: return select_national_sets(tables, text);
    default: return text;
  }
}

void translate_national_char_path_in_place(const CharTables& tables, Bytes& text) {
  if (tables.compose || tables.national_type == 7)
    text = translate_national_char_path(tables, text);
  else
    translate(text, tables.national);
}

void translate_national_dot_path_in_place(const CharTables& tables, Bytes& text) {
  switch (tables.national_type) {
    case 0:
    case 5: translate(text, tables.national); return;
    case 3: text = select_national_sets(tables, text); return;
    default: return;
  }
}

Bytes prefix_control_bytes(const CharTables& tables, const Bytes& text) {
  return prefix_bytes(tables.literal_prefix, text,
                      [](std::uint8_t code) { return code <= 31 || (code >= 128 && code <= 159); });
}

Bytes prefix_low_bytes(const CharTables& tables, const Bytes& text) {
  return prefix_bytes(tables.literal_prefix, text, [](std::uint8_t code) { return code <= 31; });
}

// An anchor (or a run of anchors) in front of shading takes that shading, so
// the window anchor does not punch a hole into a shaded area. Scanning from
// the right carries the shading through a run of anchors in one pass.
Bytes expand_shading_anchors(Bytes row) {
  for (const std::uint8_t shade : {cp437::kLightShade, cp437::kMediumShade, cp437::kDarkShade}) {
    for (std::size_t i = row.size(); i-- > 1;) {
      if (static_cast<std::uint8_t>(row[i]) == shade && static_cast<std::uint8_t>(row[i - 1]) == kWindowAnchor)
        row[i - 1] = static_cast<char>(shade);
    }
  }
  return row;
}

}  // namespace bv
