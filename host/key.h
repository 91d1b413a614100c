#pragma once
// A key as the PC BIOS reports it: a character code, or 0 plus a scan code for
// the function and cursor keys. The one home of the keys the programs name:
// the Esc key here is a key, the ESC byte a printer is sent is another fact.
#include <cstdint>

namespace host {

struct Key {
  std::uint8_t ch = 0;    // character code; 0 for an extended key
  std::uint8_t scan = 0;  // scan code, meaningful when ch == 0
  bool operator==(const Key&) const = default;
};

// Character codes of the keys with a meaning of their own, as read key and
// Key::ch give them.
namespace key {
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;
}  // namespace key

namespace scan {
inline constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
inline constexpr std::uint8_t kCtrlEnd = 117;
}  // namespace scan

inline constexpr Key kEscKey{key::kEsc, 0};
inline constexpr Key kEnterKey{key::kEnter, 0};
inline constexpr Key kBackspaceKey{key::kBackspace, 0};
inline constexpr Key kTabKey{key::kTab, 0};
inline constexpr Key extended_key(std::uint8_t scan_code) { return Key{0, scan_code}; }

}  // namespace host
