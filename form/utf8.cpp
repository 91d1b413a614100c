/*
 * Decodes one UTF-8 character at i and moves i past it. On bad input it returns nothing and moves
 * i by one byte only, so a caller can go on from the next byte.
 */
#include "form/utf8.h"

namespace bv::form {

std::optional<char32_t> next_code_point(const std::string& text, std::size_t& i) {
  auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  if (lead < 0x80)
    length = 1;
  else if (lead >= 0xC2 && lead <= 0xDF)
    length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return std::nullopt;
  }
  // Keeps the lead byte's data bits: length 2 gives the mask 0x1F, 3 gives 0x0F and 4 gives 0x07.
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return std::nullopt;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Indexed by length. The bytes E0 80 80 give 0, below the 0x800 for length 3, and are refused as
  // overlong.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return std::nullopt;
  }
  i += length;
  return cp;
}

}  // namespace bv::form
