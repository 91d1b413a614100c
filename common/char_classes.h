#pragma once
// Code page 437's characters with a meaning to the system: the blank, the
// shading and the solid block, the box lines, the bullets, and the national
// letters 128..175. Whatever program looks at a grid cell asks here.
#include <cstdint>

namespace bv::cp437 {

inline constexpr std::uint8_t kBlank = 0x20;

// Bullets: drawn as small ellipses by the preview, printed as bit-image cells
// on dot-matrix printers and as code 9 on character printers.
inline constexpr std::uint8_t kBullet = 7;          // "•"
inline constexpr std::uint8_t kBulletOutline = 9;   // "○"
inline constexpr std::uint8_t kCheckMark = 251;     // "√"
inline constexpr std::uint8_t kSquareBullet = 254;  // "■"

// The national letters and signs that the national tables replace.
inline constexpr std::uint8_t kFirstNational = 128;  // "Ç"
inline constexpr std::uint8_t kLastNational = 175;   // "»"

// Shading, light to dark, and the solid block after the box lines.
inline constexpr std::uint8_t kLightShade = 176;   // "░"
inline constexpr std::uint8_t kMediumShade = 177;  // "▒"
inline constexpr std::uint8_t kDarkShade = 178;    // "▓"
inline constexpr std::uint8_t kFullBlock = 219;    // "█"
inline bool is_shading(std::uint8_t code) { return code >= kLightShade && code <= kDarkShade; }

// The box lines run from the single vertical bar to the single top-left
// corner, single and double lines mixed.
inline constexpr std::uint8_t kSingleVertical = 0xB3;     // "│"
inline constexpr std::uint8_t kDoubleVertical = 0xBA;     // "║"
inline constexpr std::uint8_t kSingleHorizontal = 0xC4;   // "─"
inline constexpr std::uint8_t kSingleTopRight = 0xBF;     // "┐"
inline constexpr std::uint8_t kSingleBottomLeft = 0xC0;   // "└"
inline constexpr std::uint8_t kSingleBottomRight = 0xD9;  // "┘"
inline constexpr std::uint8_t kSingleTopLeft = 0xDA;      // "┌"
inline bool is_box_line(std::uint8_t code) { return code >= kSingleVertical && code <= kSingleTopLeft; }

}  // namespace bv::cp437
