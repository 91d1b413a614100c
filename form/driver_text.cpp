/*
 * Turns the fixed-size record of a printer driver into a text of "key = value" lines, and such
 * lines back into the bytes. show_driver decodes the file once and writes its fields in a fixed
 * order; build_driver takes the lines in any order and fills a DriverRecord from them. The keys of
 * layout fields come from the record layout through key_of, so both directions spell them alike,
 * while "mark", "file length" and "after the record" are literals that must be changed in both
 * functions together. What depends on several lines is checked after the loop, when all of them
 * have been read.
 */
#include "form/driver_text.h"

#include <array>
#include <optional>

#include "common/driver.h"

#include "form/names.h"
#include "form/readable_bytes.h"
#include "form/syntax_help.h"

namespace bv::form {

namespace {

namespace layout = driver_layout;

// A field's line in the source is named after the field; a field of several
// elements (fonts, width tables, pairs) has one line per element, "NAME N".
std::string key_of(const RecordField& field) { return std::string(field.name); }
// The number counts from 1 for fonts and from 0 for control pairs, as the callers' loops do.
std::string key_of(const RecordField& field, int number) { return key_of(field) + " " + std::to_string(number); }
// The number of a "NAME N" key, 1 to the field's count.
std::optional<int> element_of(const std::string& key, const RecordField& field) {
  const std::string prefix = key_of(field) + " ";
  // Exactly one character may follow the prefix, so "NAME 12" and "NAME " are both refused.
  if (key.size() != prefix.size() + 1 || key.rfind(prefix, 0) != 0) return std::nullopt;
  // There is no separate test for a digit: 'A' gives 17 and '/' gives -1, and the range check
  // below turns such results away.
  const int number = key.back() - '0';
  if (number < 1 || number > static_cast<int>(field.count)) return std::nullopt;
  return number;
}

// True for an empty string too, so a table that holds nothing is left out just like one of zeros.
bool all_zero(const Bytes& bytes) { return bytes.find_first_not_of('\0') == Bytes::npos; }

// The key is repeated on each line of a long list, which is why build_driver appends the values of
// a repeated key instead of replacing them.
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
  t += key_of(layout::kDescription) + " = " + quoted(without_trailing_blanks(d.description)) + "\n";
  t += key_of(layout::kKind) + " = " + std::to_string(d.kind) + "  (" + kind_description(d.kind) + ")\n";
  std::string heights;
  for (int h : d.line_heights) heights += (heights.empty() ? "" : " ") + std::to_string(h);
  t += key_of(layout::kLineHeights) + " = " + heights + "  (fonts 1 to 6, in dots of 1/300 inch)\n";
  // Fonts whose string is blank get no line, which leaves the record's initial value in place when
  // the text is built.
  for (int font = 1; font <= kFonts; ++font) {
    const Bytes text = without_trailing_blanks(d.font_strings.at(font));
    if (!text.empty()) t += key_of(layout::kFontStrings, font) + " = " + quoted(text) + "  (kept, not sent)\n";
  }
  t += "\n# Control pairs: the start sequence switches on, the end sequence off.\n";
  // One field's name serves as the key for all the pairs, so the source numbers them in a single
  // run from 0.
  for (int pair = 0; pair < kControlPairs; ++pair)
    t += key_of(layout::kPairs0To10, pair) + " (" + pair_name(static_cast<ControlPair>(pair)) + ") = start " +
         quoted(d.starts.at(pair)) + ", end " + quoted(d.ends.at(pair)) + "\n";
  t += "\n" + key_of(layout::kNationalType) + " = " + std::to_string(d.national_type) + "  (0 to 9)\n";
  if (!all_zero(d.custom_national)) {
    t += "# Replacements of codes 128 to 175, for national table 5.\n";
    t += list_line(key_of(layout::kCustomNational), d.custom_national);
  }
  t += key_of(layout::kBoxType) + " = " + std::to_string(d.box_type) + "\n";
  t += "mark = pair " + std::to_string(d.mark_pair) + ", string " + quoted(without_trailing_blanks(d.mark_string)) +
       "  (sent for a marked field on laser printers)\n";
  t += "\n# Width tables: the width of codes 1 to 175 in 1/300 inch, in code order.\n";
  for (int font = 1; font <= kFonts; ++font)
    if (!all_zero(d.widths.at(font))) t += list_line(key_of(layout::kWidthTables, font), d.widths.at(font));
  if (!all_zero(d.unread))
    t += "\n# Bytes " + std::to_string(layout::kUnread.offset) + " to " + std::to_string(layout::kUnread.end() - 1) +
         ", which no program reads.\n" + list_line(key_of(layout::kUnread), d.unread);
  // A file of exactly the record's size gets neither line. The two cases exclude each other, and
  // build_driver refuses a source that has both.
  if (file.size() < kDriverRecordSize)
    t += "\nfile length = " + std::to_string(file.size()) + "  (the rest of the record reads as 00h)\n";
  else if (file.size() > kDriverRecordSize)
    t += "\n# Bytes after the record, which no program reads.\n" +
         list_line("after the record", file.substr(kDriverRecordSize));
  return t;
}

Bytes build_driver(const std::vector<SourceLine>& lines) {
  DriverRecord d;
  // A source without a description line thus gives a description of blanks.
  d.description = blanks(static_cast<long>(layout::kDescription.width));
  // Width tables are gathered here and not in the record, since one table may be spread over
  // several lines and its size is known only after the last.
  FontTable<Bytes> widths;
  FontTable<int> widths_line{};  // the last line of each width table
  Bytes after;
  std::optional<std::size_t> length;
  int length_line = 0;
  for (const SourceLine& line : lines) {
    if (is_empty_line(line.text)) continue;
    const Statement s = statement(line);
    const std::string& key = s.key;
    // Accepts a single value from 0 to the given limit and reports errors with the key of the
    // current statement.
    auto one_number = [&](long highest) {
      if (s.values.size() != 1) s.fail(key + ": expected one number");
      return static_cast<int>(number(s, s.values[0], 0, highest, key));
    };
    if (key == key_of(layout::kDescription)) {
      d.description = single_string(s, layout::kDescription.width);
    } else if (key == key_of(layout::kKind)) {
      d.kind = one_number(255);
    } else if (key == key_of(layout::kLineHeights)) {
      const Bytes h = byte_list(s);
      if (h.size() != layout::kLineHeights.count) s.fail(key + ": expected six numbers, for fonts 1 to 6");
      for (int font = 1; font <= kFonts; ++font) d.line_heights.at(font) = at(h, font);
    } else if (const auto font = element_of(key, layout::kFontStrings)) {
      d.font_strings.at(*font) = single_string(s, layout::kFontStrings.width);
    } else if (const std::string pair = key_of(layout::kPairs0To10) + " "; key.rfind(pair, 0) == 0) {
      // Pair numbers start at 0 and may have two digits, which element_of cannot take, so they are
      // parsed here. At most two digits are let through before std::stoi, so it cannot overflow:
      // "05" is read as 5, while "015" and "16" are refused.
      const std::string n = key.substr(pair.size());
      if (n.empty() || n.size() > 2 || n.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(n) >= kControlPairs)
        s.fail("\"" + key + "\": the control pairs are numbered 0 to 15");
      const int number = std::stoi(n);
      KeyedItems items(s);
      // The longest sequence allowed depends on the pair, so its number must be known before the
      // strings are read.
      d.starts.at(number) = items.string("start", sequence_width(number));
      d.ends.at(number) = items.string("end", sequence_width(number));
      items.finish();
    } else if (key == key_of(layout::kNationalType)) {
      // The limit is 255 and not the 9 that show_driver prints beside the value, so that a larger
      // number found in a file can still be built again.
      d.national_type = one_number(255);
    } else if (key == key_of(layout::kCustomNational)) {
      // The size is checked after each append, so the error names the line that went over the
      // limit. Unlike a width table, this one need not be full.
      d.custom_national += byte_list(s);
      if (d.custom_national.size() > layout::kCustomNational.width)
        s.fail("the custom national table holds " + std::to_string(layout::kCustomNational.width) +
               " bytes, codes 128 to 175");
    } else if (key == key_of(layout::kBoxType)) {
      d.box_type = one_number(255);
    } else if (key == "mark") {
      KeyedItems items(s);
      d.mark_pair = static_cast<int>(items.number("pair", 0, 255));
      d.mark_string = items.string("string", layout::kMarkString.width);
      items.finish();
    } else if (const auto table_font = element_of(key, layout::kWidthTables)) {
      Bytes& table = widths.at(*table_font);
      table += byte_list(s);
      // Too few values show only after the loop, when the statement is gone; the line is kept for
      // that error.
      widths_line.at(*table_font) = s.line;
      if (table.size() > layout::kWidthTables.width)
        s.fail(key + ": a width table holds " + std::to_string(layout::kWidthTables.width) + " values, codes 1 to 175");
    } else if (key == key_of(layout::kUnread)) {
      d.unread += byte_list(s);
      if (d.unread.size() > layout::kUnread.width)
        s.fail(key + ": the record has " + std::to_string(layout::kUnread.width) + " bytes after the mark string");
    } else if (key == "file length") {
      // The limit is one below the record size, because a file with a full record needs no such
      // line.
      length = static_cast<std::size_t>(one_number(static_cast<long>(kDriverRecordSize) - 1));
      length_line = s.line;
    } else if (key == "after the record") {
      after += byte_list(s);
    } else {
      // Font and width table keys with a number that element_of refuses, such as 0, end up here as
      // well.
      s.fail("unknown driver line \"" + key + "\"");
    }
  }
  // A table without lines stays empty and passes; one that was begun must be complete. With 100
  // values on one line and 70 on the next, the error names the second line and the total of 170.
  for (int font = 1; font <= kFonts; ++font) {
    const Bytes& table = widths.at(font);
    if (!table.empty() && table.size() != layout::kWidthTables.width)
      throw SourceError{widths_line.at(font), key_of(layout::kWidthTables, font) + " has " +
                                                  std::to_string(table.size()) + " values; a width table has " +
                                                  std::to_string(layout::kWidthTables.width) + ", codes 1 to 175"};
    d.widths.at(font) = table;
  }
  Bytes file = d.to_bytes();
  if (length) {
    if (!after.empty()) throw SourceError{length_line, "a short driver file has nothing after its record"};
    // Bytes missing from a short file are shown as 00h, so only zeros may be cut. With a length of
    // 500, the search starts at index 500, the first byte that would go.
    if (file.find_first_not_of('\0', *length) != Bytes::npos)
      throw SourceError{length_line,
                        "file length " + std::to_string(*length) + " would cut off bytes that are not 00h"};
    file.resize(*length);
  }
  return file + after;
}

}  // namespace bv::form
