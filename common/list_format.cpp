/*
 * Supplies the number parsing and in-memory helpers of the list format. parse_leading_number reads
 * a decimal prefix, which number_from_item narrows to 16 bits for the reader's read_number().
 * parse_list_items runs that reader over a byte string, and format_list_line builds the text of
 * one line.
 */
#include "common/list_format.h"

#include <cmath>

#include "common/numeric.h"

namespace bv {

double parse_leading_number(const Bytes& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  double value = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, digits = true) value = value * 10 + (text[i] - '0');
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, digits = true, scale /= 10)
      value += (text[i] - '0') * scale;
  }
  // A lone sign or point is no number, and its exponent is not looked at.
  if (!digits) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    bool exp_negative = false;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) exp_negative = text[j++] == '-';
    int exponent = 0;
    bool exp_digits = false;
    // Stopping once the exponent reaches 400 keeps the int from overflowing: "E99999" stops at
    // 999.
    for (; j < text.size() && text[j] >= '0' && text[j] <= '9' && exponent < 400; ++j, exp_digits = true)
      exponent = exponent * 10 + (text[j] - '0');
    // An exponent letter without digits is ignored, so "12E" is 12.
    if (exp_digits) value *= std::pow(10.0, exp_negative ? -exponent : exponent);
  }
  return negative ? -value : value;
}

std::int16_t number_from_item(const Bytes& text) { return to_int16(parse_leading_number(text)); }

std::vector<Bytes> parse_list_items(const Bytes& bytes) {
  MemorySource source(bytes);
  // The loop's at_end() skips blanks and line ends first, so read_text() finds an item and does
  // not throw.
  BasicListReader<MemorySource> reader(source);
  std::vector<Bytes> items;
  while (!reader.at_end()) items.push_back(reader.read_text());
  return items;
}

Bytes format_list_line(const std::vector<ListItem>& items) {
  Bytes line;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The comma precedes every item but the first, so none trails.
    if (i) line += ',';
    if (items[i].is_text)
      line += '"' + items[i].text + '"';
    else
      line += std::to_string(items[i].number);
  }
  return line + "\r\n";
}

}  // namespace bv
