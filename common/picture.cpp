#include "common/picture.h"

#include <string>

namespace bv {

Bytes number_field(long n, std::size_t width) {
  Bytes digits = std::to_string(n);
  if (digits.size() > width) return "%" + digits;
  return blanks(static_cast<long>(width - digits.size())) + digits;
}

Bytes format_picture(const Bytes& picture, const std::vector<PictureValue>& values) {
  Bytes out;
  std::size_t next = 0;
  std::size_t i = 0;
  while (i < picture.size()) {
    char c = picture[i];
    std::size_t width = 0;
    bool is_number = c == '#';
    if (is_number) {
      while (i + width < picture.size() && picture[i + width] == '#') ++width;
    } else if (c == '\\') {
      std::size_t close = picture.find('\\', i + 1);
      if (close == Bytes::npos) {
        out += picture.substr(i);
        break;
      }
      width = close - i + 1;
    } else {
      out += c;
      ++i;
      continue;
    }
    if (next >= values.size()) break;
    const PictureValue& v = values[next++];
    if (is_number) {
      long n = std::holds_alternative<long>(v) ? std::get<long>(v) : 0;
      out += number_field(n, width);
    } else {
      out += fit(std::holds_alternative<Bytes>(v) ? std::get<Bytes>(v) : Bytes(), width);
    }
    i += width;
  }
  return out;
}

}  // namespace bv
