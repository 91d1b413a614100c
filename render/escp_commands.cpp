#include "render/escp_commands.h"

#include <algorithm>
#include <string>

#include "render/escp_bit_image.h"

namespace bv::render {

namespace {

constexpr int kLargestTabs = 32;

class Command {
 public:
  Command(EscpState& state, std::string_view stream, std::size_t at)
      : state_(state), stream_(stream), at_(at), code_(static_cast<unsigned char>(stream[at])) {}

  unsigned char code() const { return code_; }
  bool has(std::size_t n) const { return at_ + 1 + n <= stream_.size(); }
  int p(std::size_t i) const { return has(i + 1) ? static_cast<unsigned char>(stream_[at_ + 1 + i]) : 0; }
  int word(std::size_t i) const { return p(i) + 256 * p(i + 1); }
  std::string_view bytes(std::size_t from, std::size_t count) const {
    const std::size_t start = std::min(stream_.size(), at_ + 1 + from);
    return stream_.substr(start, std::min(count, stream_.size() - start));
  }
  // The position after n parameter bytes (or the end of a cut-off stream).
  std::size_t after(std::size_t n) const { return std::min(stream_.size(), at_ + 1 + n); }
  std::size_t skip(std::size_t n) const {
    std::string name = "ESC ";
    if (code_ >= 0x21 && code_ < 0x7F)
      name += static_cast<char>(code_);
    else
      name += std::string{'0', 'x', "0123456789ABCDEF"[code_ >> 4], "0123456789ABCDEF"[code_ & 0x0F]};
    state_.skipped.skip(name);
    return after(n);
  }
  // Bytes from `from` up to and including a 00h (tab stops): the count from
  // the first parameter byte.
  std::size_t until_nul(std::size_t limit, std::size_t from = 0) const {
    std::size_t n = from;
    while (has(n + 1) && n < from + limit && p(n) != 0) ++n;
    return has(n + 1) ? n + 1 : n;
  }

 private:
  EscpState& state_;
  std::string_view stream_;
  std::size_t at_;
  unsigned char code_;
};

double vertical_step(const EscpState& s, int n) {  // ESC J and ESC 3
  return n * kUnitsPerInch / (s.is_24_pin() ? 180 : 216);
}

// `header`: the parameter bytes before the data, the column count in the
// last two of them.
std::size_t bit_image(EscpState& s, const Command& c, int mode, std::size_t header) {
  const int columns = c.word(header - 2);
  const auto found = bit_image_mode(mode, s.setup.dot_matrix);
  const std::size_t bytes =
      static_cast<std::size_t>(columns) * static_cast<std::size_t>(found ? found->bytes_per_column : 1);
  if (!found) return c.skip(header + bytes);
  print_bit_image(s, *found, columns, c.bytes(header, bytes));
  return c.after(header + bytes);
}

// ESC/P 2 raster graphics (ESC .): rows of dots, optionally run-length
// coded, at v/3600 inch between rows and h/3600 inch between dots.
std::size_t raster_graphics(EscpState& s, const Command& c) {
  const int coded = c.p(0);
  const int v = std::max(1, c.p(1));
  const int h = std::max(1, c.p(2));
  const int rows = c.p(3);
  const int dots = c.word(4);
  const std::size_t row_bytes = static_cast<std::size_t>((dots + 7) / 8);
  const std::size_t total = row_bytes * static_cast<std::size_t>(rows);
  std::vector<std::uint8_t> bits;
  std::size_t used = 0;
  const std::string_view data = c.bytes(6, std::string_view::npos);
  if (coded == 0) {
    used = std::min(total, data.size());
    bits.assign(data.begin(), data.begin() + static_cast<long>(used));
  } else {
    while (bits.size() < total && used < data.size()) {
      const int control = static_cast<unsigned char>(data[used++]);
      if (control < 128) {
        for (int n = 0; n <= control && used < data.size(); ++n)
          bits.push_back(static_cast<std::uint8_t>(data[used++]));
      } else if (used < data.size()) {
        bits.insert(bits.end(), static_cast<std::size_t>(257 - control), static_cast<std::uint8_t>(data[used++]));
      }
    }
  }
  bits.resize(total, 0);
  BitmapMark mark;
  mark.x = s.carriage.sheet_x(s.carriage.x());
  mark.y = s.carriage.sheet_y();
  mark.dot_width = h * kUnitsPerInch / 3600;
  mark.dot_height = v * kUnitsPerInch / 3600;
  mark.columns = dots;
  mark.rows = rows;
  mark.bits = std::move(bits);
  if (dots > 0 && rows > 0) s.carriage.page().add(std::move(mark));
  s.carriage.move_by(dots * h * kUnitsPerInch / 3600);
  return c.after(6 + used);
}

// ESC ( x nL nH data: the extended commands of ESC/P 2.
std::size_t extended(EscpState& s, const Command& c) {
  const unsigned char which = static_cast<unsigned char>(c.p(0));
  const std::size_t length = static_cast<std::size_t>(c.word(1));
  const std::size_t end = 3 + length;
  auto signed_word = [&](std::size_t i) {
    const int w = c.word(i);
    return w >= 0x8000 ? w - 0x10000 : w;
  };
  switch (which) {
    case 'U':
      if (length >= 1 && c.p(3) > 0) s.vertical_unit = c.p(3) * kUnitsPerInch / 3600;
      return c.after(end);
    case 'V': s.carriage.feed(c.word(3) * s.vertical_unit - s.carriage.y()); return c.after(end);
    case 'v': s.carriage.feed(signed_word(3) * s.vertical_unit); return c.after(end);
    case 'C': s.carriage.set_page_length(c.word(3) * s.vertical_unit); return c.after(end);
    case 'c': return c.after(end);  // page format: the top and bottom margins
    case '^':
      for (char byte : c.bytes(3, length)) s.print(static_cast<unsigned char>(byte));
      return c.after(end);
    case 'G':
    case 'i':
    case 't': return c.after(end);  // graphics mode, microweave, code table setup
    default: return c.skip(end);
  }
}

// ESC & 0 n m: user-defined characters, skipped by their length.
std::size_t user_characters(EscpState& s, const Command& c) {
  const int first = c.p(1);
  const int last = c.p(2);
  std::size_t n = 3;
  for (int code = first; code <= last && c.has(n + 1); ++code) {
    if (s.is_24_pin())
      n += 3 + 3 * static_cast<std::size_t>(c.p(n + 1));
    else
      n += 12;
  }
  return c.skip(n);
}

std::size_t set_tabs(EscpState& s, const Command& c) {
  const std::size_t n = c.until_nul(kLargestTabs);
  s.tabs.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const int column = c.p(i);
    if (column == 0) break;
    s.tabs.push_back(column * s.column());
  }
  return c.after(n);
}

void master_select(EscpState& s, int n) {
  s.pitch = (n & 0x01) != 0 ? 12 : 10;
  s.proportional = (n & 0x02) != 0;
  s.condensed = (n & 0x04) != 0;
  s.bold = (n & 0x08) != 0;
  s.double_strike = (n & 0x10) != 0;
  s.double_width = (n & 0x20) != 0;
  s.italic = (n & 0x40) != 0;
  s.underline = (n & 0x80) != 0;
}

std::size_t line_spacing(EscpState& s, const Command& c) {
  const bool ibm = s.setup.dot_matrix == DotMatrixModel::Ibm;
  switch (c.code()) {
    case '0': s.line_spacing = kUnitsPerInch / 8; return c.after(0);
    case '1': s.line_spacing = 7 * kUnitsPerInch / 72; return c.after(0);
    case '2': s.line_spacing = ibm ? s.stored_spacing : kUnitsPerInch / 6; return c.after(0);
    case '3': s.line_spacing = vertical_step(s, c.p(0)); return c.after(1);
    case 'A': {
      const double spacing = c.p(0) * kUnitsPerInch / (s.is_24_pin() ? 60 : 72);
      if (ibm)
        s.stored_spacing = spacing;
      else
        s.line_spacing = spacing;
      return c.after(1);
    }
    case '+': s.line_spacing = c.p(0) * kUnitsPerInch / 360; return c.after(1);
    default: return c.after(0);
  }
}

std::size_t position(EscpState& s, const Command& c) {
  switch (c.code()) {
    case '$': s.carriage.move_to(s.left_margin + c.word(0) * kUnitsPerInch / 60); return c.after(2);
    case '\\': {
      const int w = c.word(0);
      const double step = kUnitsPerInch / (s.is_24_pin() ? 180 : 120);
      s.carriage.move_by((w >= 0x8000 ? w - 0x10000 : w) * step);
      if (s.carriage.x() < s.left_margin) s.carriage.move_to(s.left_margin);
      return c.after(2);
    }
    case 'J': s.carriage.feed(vertical_step(s, c.p(0))); return c.after(1);
    case 'j': s.carriage.feed(-c.p(0) * kUnitsPerInch / 216); return c.after(1);
    case 'l': s.left_margin = c.p(0) * s.column(); return c.after(1);
    case 'Q':
      if (c.p(0) > 0) s.right_margin = c.p(0) * s.column();
      return c.after(1);
    case 'C':
      if (c.p(0) == 0) {
        s.carriage.set_page_length(c.p(1) * kUnitsPerInch);
        return c.after(2);
      }
      s.carriage.set_page_length(c.p(0) * s.line_spacing);
      return c.after(1);
    default: return c.after(0);
  }
}

}  // namespace

std::size_t apply_escp_command(EscpState& s, std::string_view stream, std::size_t at) {
  if (at >= stream.size()) return at;
  const Command c(s, stream, at);
  switch (c.code()) {
    case '@': s.reset(); return c.after(0);
    case '!': master_select(s, c.p(0)); return c.after(1);
    case 'E': s.bold = true; return c.after(0);
    case 'F': s.bold = false; return c.after(0);
    case 'G': s.double_strike = true; return c.after(0);
    case 'H': s.double_strike = false; return c.after(0);
    case '4': s.italic = true; return c.after(0);
    case '5': s.italic = false; return c.after(0);
    case '-': s.underline = (c.p(0) & 1) != 0; return c.after(1);
    case 'W': s.double_width = (c.p(0) & 1) != 0; return c.after(1);
    case 0x0E: s.line_double_width = true; return c.after(0);
    case 0x0F: s.condensed = true; return c.after(0);
    case 'P':
      s.pitch = 10;
      s.motion_index = 0;
      return c.after(0);
    case 'M':
      s.pitch = 12;
      s.motion_index = 0;
      return c.after(0);
    case 'g':
      s.pitch = 15;
      s.motion_index = 0;
      return c.after(0);
    case 'p': s.proportional = (c.p(0) & 1) != 0; return c.after(1);
    case ' ': s.extra_space = c.p(0) * kUnitsPerInch / (s.is_24_pin() ? 180 : 120); return c.after(1);
    case 'c': s.motion_index = c.word(0) * kUnitsPerInch / 360; return c.after(2);
    case 'X':
      if (c.p(0) == 1) s.proportional = true;
      if (c.p(0) >= 5) {
        s.proportional = false;
        s.motion_index = kUnitsPerInch * c.p(0) / 360;
      }
      return c.after(3);
    case '<': return c.after(0);  // one line unidirectional
    case 'k':
    case 'x':
    case 'U':
    case 's':
    case 'i': return c.after(1);  // typeface, quality, direction, speed
    case '8':
    case '9':
    case '#':
    case '=':
    case '>':
    case 'O': return c.after(0);
    case 'N':
    case 0x19:
    case '/': return c.after(1);
    case '0':
    case '1':
    case '2':
    case '3':
    case 'A':
    case '+': return line_spacing(s, c);
    case '$':
    case '\\':
    case 'J':
    case 'j':
    case 'l':
    case 'Q':
    case 'C': return position(s, c);
    case 'R': s.national = c.p(0); return c.after(1);
    case 't':
      if (c.p(0) == 2) return c.skip(1);  // the user-defined table
      s.italic_table = c.p(0) == 0;
      return c.after(1);
    case '6': s.upper_controls = false; return c.after(0);
    case '7': s.upper_controls = true; return c.after(0);
    case 'I':
    case 'm': return c.after(1);
    case 'D': return set_tabs(s, c);
    case 'B': return c.skip(c.until_nul(16));     // vertical tabs
    case 'b': return c.skip(c.until_nul(16, 1));  // vertical tabs in a channel
    case 'e':
    case 'f': return c.skip(2);
    case 'a': return c.p(0) == 0 ? c.after(1) : c.skip(1);
    case 'r': return c.p(0) == 0 ? c.after(1) : c.skip(1);
    case 'S': s.script = (c.p(0) & 1) != 0 ? Script::Subscript : Script::Superscript; return c.after(1);
    case 'w': s.double_height = (c.p(0) & 1) != 0; return c.after(1);
    case 'q':
    case 'h':
    case '%':
    case '_': return c.skip(1);
    case 'T': s.script = Script::Normal; return c.after(0);
    case ':': return c.skip(3);
    case '&': return user_characters(s, c);
    case 'K': return bit_image(s, c, s.bit_image_modes[0], 2);
    case 'L': return bit_image(s, c, s.bit_image_modes[1], 2);
    case 'Y': return bit_image(s, c, s.bit_image_modes[2], 2);
    case 'Z': return bit_image(s, c, s.bit_image_modes[3], 2);
    case '*': return bit_image(s, c, c.p(0), 3);
    case '^': {
      const int columns = c.word(1);
      print_nine_pin_image(s, c.p(0) == 0 ? 60 : 120, columns, c.bytes(3, static_cast<std::size_t>(columns) * 2));
      return c.after(3 + static_cast<std::size_t>(columns) * 2);
    }
    case '?': {
      static constexpr char kLetters[] = "KLYZ";
      for (int k = 0; k < 4; ++k)
        if (c.p(0) == kLetters[k] && bit_image_mode(c.p(1), s.setup.dot_matrix)) s.bit_image_modes[k] = c.p(1);
      return c.after(2);
    }
    case '.': return raster_graphics(s, c);
    case '(': return extended(s, c);
    case '[': return c.skip(3 + static_cast<std::size_t>(c.word(1)));  // IBM extended commands
    default: return c.skip(0);
  }
}

}  // namespace bv::render
