#include "form/driver_text.h"

#include "common/driver.h"

#include <array>
#include <optional>

#include "form/names.h"
#include "form/readable_bytes.h"
#include "form/syntax_help.h"

namespace bv::form {

namespace {

bool all_zero(const Bytes& b) { return b.find_first_not_of('\0') == Bytes::npos; }

Bytes without_trailing_blanks(const Bytes& b) { return b.substr(0, b.find_last_not_of(' ') + 1); }

std::string list_line(const std::string& key, const Bytes& bytes) {
  std::string text;
  for (const std::string& line : byte_list_lines(bytes)) text += key + " = " + line + "\n";
  return text;
}

}  // namespace

std::string show_driver(const std::string& name, const Bytes& file) {
  const DriverRecord d = DriverRecord::from_bytes(file);
  std::string t = "# A printer driver: `bvform build` makes " + name + " from this text.\n";
  t += kSyntaxHelp;
  t += "driver " + name + "\n\n";
  t += "description = " + quoted(without_trailing_blanks(d.description)) + "\n";
  t += "kind = " + std::to_string(d.kind) + "  (" + kind_description(d.kind) + ")\n";
  std::string heights;
  for (int h : d.line_heights) heights += (heights.empty() ? "" : " ") + std::to_string(h);
  t += "line heights = " + heights + "  (fonts 1 to 6, in dots of 1/300 inch)\n";
  for (std::size_t f = 0; f < 6; ++f) {
    const Bytes font = without_trailing_blanks(d.font_strings[f]);
    if (!font.empty()) t += "font " + std::to_string(f + 1) + " = " + quoted(font) + "  (kept, not sent)\n";
  }
  t += "\n# Control pairs: the start sequence switches on, the end sequence off.\n";
  for (int k = 0; k < kControlPairs; ++k) {
    const auto i = static_cast<std::size_t>(k);
    t += "pair " + std::to_string(k) + " (" + pair_name(static_cast<ControlPair>(k)) + ") = start " +
         quoted(d.starts[i]) + ", end " + quoted(d.ends[i]) + "\n";
  }
  t += "\nnational table = " + std::to_string(d.national_type) + "  (0 to 9)\n";
  if (!all_zero(d.custom_national)) {
    t += "# Replacements of codes 128 to 175, for national table 5.\n";
    t += list_line("custom national table", d.custom_national);
  }
  t += "box table = " + std::to_string(d.box_type) + "\n";
  t += "mark = pair " + std::to_string(d.mark_pair) + ", string " + quoted(without_trailing_blanks(d.mark_string)) +
       "  (sent for a marked field on laser printers)\n";
  t += "\n# Width tables: the width of codes 1 to 175 in 1/300 inch, in code order.\n";
  for (std::size_t f = 0; f < 6; ++f)
    if (!all_zero(d.widths[f])) t += list_line("widths " + std::to_string(f + 1), d.widths[f]);
  if (!all_zero(d.unread)) t += "\n# Bytes 1997 to 2047, which no program reads.\n" + list_line("unread", d.unread);
  if (file.size() < kDriverRecordSize)
    t += "\nfile length = " + std::to_string(file.size()) + "  (the rest of the record reads as 00h)\n";
  else if (file.size() > kDriverRecordSize)
    t += "\n# Bytes after the record, which no program reads.\n" +
         list_line("after the record", file.substr(kDriverRecordSize));
  return t;
}

Bytes build_driver(const std::vector<SourceLine>& lines) {
  DriverRecord d;
  d.description = blanks(50);
  std::array<Bytes, 6> widths;
  Bytes after;
  std::optional<std::size_t> length;
  int length_line = 0;
  for (const SourceLine& line : lines) {
    if (is_empty_line(line.text)) continue;
    const Statement s = statement(line);
    const std::string& key = s.key;
    auto one_number = [&](long highest) {
      if (s.values.size() != 1) s.fail(key + ": expected one number");
      return static_cast<int>(number(s, s.values[0], 0, highest, key));
    };
    if (key == "description") {
      d.description = single_string(s, 50);
    } else if (key == "kind") {
      d.kind = one_number(255);
    } else if (key == "line heights") {
      const Bytes h = byte_list(s);
      if (h.size() != 6) s.fail("line heights: expected six numbers, for fonts 1 to 6");
      for (std::size_t f = 0; f < 6; ++f) d.line_heights[f] = static_cast<unsigned char>(h[f]);
    } else if (key.rfind("font ", 0) == 0 && key.size() == 6 && key[5] >= '1' && key[5] <= '6') {
      d.font_strings[static_cast<std::size_t>(key[5] - '1')] = single_string(s, 25);
    } else if (key.rfind("pair ", 0) == 0) {
      const std::string n = key.substr(5);
      if (n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(n) >= kControlPairs)
        s.fail("\"" + key + "\": the control pairs are numbered 0 to 15");
      const int k = std::stoi(n);
      KeyedItems items(s);
      d.starts[static_cast<std::size_t>(k)] = items.string("start", sequence_width(k));
      d.ends[static_cast<std::size_t>(k)] = items.string("end", sequence_width(k));
      items.finish();
    } else if (key == "national table") {
      d.national_type = one_number(255);
    } else if (key == "custom national table") {
      d.custom_national += byte_list(s);
      if (d.custom_national.size() > 48) s.fail("the custom national table holds 48 bytes, codes 128 to 175");
    } else if (key == "box table") {
      d.box_type = one_number(255);
    } else if (key == "mark") {
      KeyedItems items(s);
      d.mark_pair = static_cast<int>(items.number("pair", 0, 255));
      d.mark_string = items.string("string", 9);
      items.finish();
    } else if (key.rfind("widths ", 0) == 0 && key.size() == 8 && key[7] >= '1' && key[7] <= '6') {
      Bytes& table = widths[static_cast<std::size_t>(key[7] - '1')];
      table += byte_list(s);
      if (table.size() > 175) s.fail(key + ": a width table holds 175 values, codes 1 to 175");
    } else if (key == "unread") {
      d.unread += byte_list(s);
      if (d.unread.size() > 51) s.fail("unread: the record has 51 bytes after the mark string");
    } else if (key == "file length") {
      length = static_cast<std::size_t>(one_number(static_cast<long>(kDriverRecordSize) - 1));
      length_line = s.line;
    } else if (key == "after the record") {
      after += byte_list(s);
    } else {
      s.fail("unknown driver line \"" + key + "\"");
    }
  }
  for (std::size_t f = 0; f < 6; ++f) {
    if (!widths[f].empty() && widths[f].size() != 175)
      throw SourceError{0, "widths " + std::to_string(f + 1) + " has " + std::to_string(widths[f].size()) +
                               " values; a width table has 175, codes 1 to 175"};
    d.widths[f] = widths[f];
  }
  Bytes file = d.to_bytes();
  if (length) {
    if (!after.empty()) throw SourceError{length_line, "a short driver file has nothing after its record"};
    if (file.find_first_not_of('\0', *length) != Bytes::npos)
      throw SourceError{length_line,
                        "file length " + std::to_string(*length) + " would cut off bytes that are not 00h"};
    file.resize(*length);
  }
  return file + after;
}

}  // namespace bv::form
