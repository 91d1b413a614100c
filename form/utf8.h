#pragma once
// Reading UTF-8, the encoding of bvform's readable sources.
#include <optional>
#include <string>

namespace bv::form {

// The code point at byte i, and i moved past it; nothing (and i moved by one
// byte) for a malformed sequence.
std::optional<char32_t> next_code_point(const std::string& text, std::size_t& i);

}  // namespace bv::form
