/*
 * Builds a line of output by walking a picture once from left to right, copying plain characters
 * and giving each field the next value in turn.
 */
#include "common/picture.h"

#include <string>

namespace bv {

Bytes number_field(long number, std::size_t width) {
  Bytes digits = std::to_string(number);
  // The minus sign counts as a position: -12 fits a width of 3, while 1234 becomes "%1234".
  if (digits.size() > width) return "%" + digits;
  return blanks(static_cast<long>(width - digits.size())) + digits;
}

Bytes format_picture(const Bytes& picture, const std::vector<PictureValue>& values) {
  Bytes out;
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < picture.size()) {
    char character = picture[i];
    std::size_t width = 0;
    bool is_number = character == '#';
    if (is_number) {
      while (i + width < picture.size() && picture[i + width] == '#') ++width;
    } else if (character == '\\') {
      std::size_t close = picture.find('\\', i + 1);
      if (close == Bytes::npos) {
        // A backslash without a partner starts no field; the rest is copied as it stands, any "#"
        // included.
        out += picture.substr(i);
        break;
      }
      width = close - i + 1;
    } else {
      out += character;
      ++i;
      continue;
    }
    // Text before the unfilled field is kept: "## of ##" with only 3 gives " 3 of ".
    if (next >= values.size()) break;
    const PictureValue& value = values[next++];
    if (is_number) {
      // A value of the wrong kind is still used up, and prints as 0 here or as an empty text
      // below.
      long number = std::holds_alternative<long>(value) ? std::get<long>(value) : 0;
      out += number_field(number, width);
    } else {
      out += fit(std::holds_alternative<Bytes>(value) ? std::get<Bytes>(value) : Bytes(), width);
    }
    i += width;
  }
  return out;
}

}  // namespace bv
