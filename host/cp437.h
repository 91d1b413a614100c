#pragma once
// Code page 437 and Unicode. Bytes 1-31 and 127 are their graphic glyphs
// (smileys, arrows, the house), as the PC's video hardware shows them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace host {

char32_t cp437_to_unicode(std::uint8_t byte);
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);
void append_utf8(std::string& out, char32_t code_point);
// The length of the UTF-8 sequence a byte starts (1 to 4), 0 for a byte that
// starts none.
std::size_t utf8_sequence_length(unsigned char lead);
// The code point at byte i of a UTF-8 string, and i moved past it; nothing
// (and i moved by one byte) for a malformed sequence.
std::optional<char32_t> next_code_point(const std::string& text, std::size_t& position);
std::string cp437_to_utf8(const std::string& bytes);  // 0 becomes a blank

// For file names: the control bytes stay as they are.
std::string cp437_name_to_utf8(const std::string& bytes);
std::string utf8_name_to_cp437(const std::string& utf8);

}  // namespace host
