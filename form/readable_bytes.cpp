/*
 * Converts between code page 437 bytes and UTF-8 text in which awkward bytes stand in braces, such
 * as {ESC} or {27*5}. readable chooses by place which bytes need braces and which names to use,
 * and quoted wraps its result for use as a string. bytes_of goes the other way without knowing the
 * place, so every name has to mean the same byte everywhere.
 */
#include "form/readable_bytes.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "common/char_classes.h"
#include "common/form_codes.h"
#include "common/printer_bytes.h"
#include "form/source_error.h"
#include "host/cp437.h"

namespace bv::form {

namespace {

struct ByteName {
  const char* name;
  std::uint8_t byte;
  Place place;  // where show uses the name; build takes every name everywhere
};
// W and S stand for the same byte, so a search by byte would stop at W; brace_name picks between
// them before it searches.
constexpr std::array<ByteName, 13> kNames = {{
    {"NUL", printer_bytes::kNul, Place::String},
    {"BS", printer_bytes::kBackspace, Place::String},
    {"TAB", printer_bytes::kTab, Place::String},
    {"LF", printer_bytes::kLf, Place::String},
    {"FF", printer_bytes::kFf, Place::String},
    {"CR", printer_bytes::kCr, Place::String},
    {"ESC", printer_bytes::kEsc, Place::String},
    {"FILE", window_code::kFileInclusion, Place::WindowText},
    {"RIGHT", window_code::kRightAligned, Place::WindowText},
    {"BREAK", window_code::kLineBreak, Place::WindowText},
    {"JUSTIFY", window_code::kJustified, Place::WindowText},
    {"W", kWindowAnchor, Place::GridRow},
    {"S", kWindowAnchor, Place::GridRow},
}};

// A literal brace would start a name, and bytes 0 and 255 look like blanks, so none of them stands
// for itself. Grid rows show even control bytes as their characters, except markers and anchors;
// other places show bytes below 32 and byte 127 in braces.
bool shown_as_itself(std::uint8_t b, Place place) {
  if (b == '{' || b == 0 || b == 255) return false;
  if (place == Place::GridRow) return !is_marker(b) && b != kWindowAnchor;
  return (b >= 32 && b < 127) || (b >= 128 && b < 255);
}

// The following byte matters just for an anchor in a grid row: S before a shading character, W
// otherwise. Window text tries its own names first and then the string names; a byte without a
// name gets its number.
std::string brace_name(std::uint8_t b, Place place, std::uint8_t next) {
  if (place == Place::GridRow && b == kWindowAnchor) return cp437::is_shading(next) ? "S" : "W";
  for (const ByteName& n : kNames)
    if (n.byte == b && n.place == place) return n.name;
  if (place != Place::GridRow)
    for (const ByteName& n : kNames)
      if (n.byte == b && n.place == Place::String) return n.name;
  return std::to_string(b);
}

std::optional<std::uint8_t> named_byte(std::string name) {
  for (char& c : name)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const ByteName& n : kNames)
    if (name == n.name) return n.byte;
  // At most three digits keep std::stoi far from overflow. "27" and "027" both give 27, while
  // "256" and an empty name give nothing.
  if (name.empty() || name.size() > 3 || name.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int v = std::stoi(name);
  if (v > 255) return std::nullopt;
  return static_cast<std::uint8_t>(v);
}

}  // namespace

std::string readable(const Bytes& bytes, Place place) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    if (b == '{') {
      out += "{{";
      ++i;
      continue;
    }
    if (shown_as_itself(b, place)) {
      host::append_utf8(out, host::cp437_to_unicode(b));
      ++i;
      continue;
    }
    std::size_t run = 1;
    while (i + run < bytes.size() && bytes[i + run] == bytes[i]) ++run;
    // Gives 0 past the end, so an anchor in the last cell can still be named.
    const auto next = [&](std::size_t position) {
      return position < bytes.size() ? static_cast<std::uint8_t>(bytes[position]) : std::uint8_t{0};
    };
    // Anchors are not gathered into a run, because the name of each depends on the byte after it.
    // Other bytes need three in a row: two escapes give {ESC}{ESC}, five give {ESC*5}.
    if (run >= 3 && !(place == Place::GridRow && b == kWindowAnchor)) {
      // Build takes at most kLongestBraceRun bytes to a brace: a longer run is
      // cut into braces it takes, the last one or two bytes standing alone.
      const std::string name = brace_name(b, place, 0);
      for (std::size_t left = run; left > 0;) {
        const std::size_t piece = left >= 3 ? std::min(left, kLongestBraceRun) : 1;
        out += piece == 1 ? "{" + name + "}" : "{" + name + "*" + std::to_string(piece) + "}";
        left -= piece;
      }
      i += run;
    } else {
      out += "{" + brace_name(b, place, next(i + 1)) + "}";
      ++i;
    }
  }
  return out;
}

std::string quoted(const Bytes& bytes, Place place) {
  std::string out = "\"";
  for (char c : readable(bytes, place)) {
    out += c;
    // A quote inside the text is doubled so that it does not end the string.
    if (c == '"') out += '"';
  }
  return out + "\"";
}

Bytes bytes_of(const std::string& text) {
  Bytes out;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '{') {
      if (i + 1 < text.size() && text[i + 1] == '{') {
        out += '{';
        i += 2;
        continue;
      }
      const std::size_t close = text.find('}', i);
      if (close == std::string::npos)
        throw SourceError{0, "a \"{\" without its \"}\" (write \"{{\" for the character)"};
      const std::string inside = text.substr(i + 1, close - i - 1);
      const std::size_t star = inside.find('*');
      // Without a star, find gives npos and substr takes the whole text, so {ESC} and {ESC*5}
      // share this path.
      const std::optional<std::uint8_t> b = named_byte(inside.substr(0, star));
      if (!b) throw SourceError{0, "{" + inside + "} names no byte: write a number 0 to 255 or a name such as {ESC}"};
      std::size_t count = 1;
      if (star != std::string::npos) {
        const std::string n = inside.substr(star + 1);
        // Nine digits fit even a 32-bit unsigned long, so std::stoul cannot overflow before the
        // limit is tested. A count of 0 is accepted and adds no bytes.
        if (n.empty() || n.size() > 9 || n.find_first_not_of("0123456789") != std::string::npos ||
            std::stoul(n) > kLongestBraceRun)
          throw SourceError{
              0, "{" + inside + "}: the count after \"*\" must be a number up to " + std::to_string(kLongestBraceRun)};
        count = std::stoul(n);
      }
      out.append(count, static_cast<char>(*b));
      i = close + 1;
      continue;
    }
    // The call also moves i past the character; the loop has no other step for plain text.
    const std::optional<char32_t> cp = host::next_code_point(text, i);
    if (!cp) throw SourceError{0, "the text is not valid UTF-8"};
    if (*cp >= 0x20 && *cp < 0x7F) {
      out += static_cast<char>(*cp);
      continue;
    }
    // Control characters are refused before the table is asked, so a raw tab in the source is an
    // error and has to be written {TAB}.
    const std::optional<std::uint8_t> b = *cp < 0x20 || *cp == 0x7F ? std::nullopt : host::unicode_to_cp437(*cp);
    if (!b) {
      std::string shown;
      // A control character is left out of the message, which then shows just its code, such as
      // U+0009.
      if (*cp >= 0x20) host::append_utf8(shown, *cp);
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*cp));
      throw SourceError{0, "the character " + (shown.empty() ? "" : "\"" + shown + "\" ") + "(" + code +
                               ") has no code page 437 byte: write it as {NUMBER}"};
    }
    out += static_cast<char>(*b);
  }
  return out;
}

}  // namespace bv::form
