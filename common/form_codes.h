#pragma once
// The codes a form's files give a meaning of their own: the anchor cell of a
// text window, the attribute markers of the grid, the window types and the
// layout codes of a window's text, the bytes after which a line may be
// broken, and the data fields the system fills itself. The print program,
// the preview and bvform read a form through these names.
#include <cstdint>
#include <string_view>

#include "common/char_classes.h"

namespace bv {

// The grid cell a text window is anchored at. In front of shading it prints
// as that shading; anywhere else it prints as a blank.
inline constexpr std::uint8_t kWindowAnchor = 0x7F;

// Attribute markers: a cell holding one switches the text run after it to an
// attribute. Markers 1..6 are attributes 1..6 (control pairs 1..6), 15 is
// attribute 1 with the second attribute (pair 11), 240 the soft font of the
// laser path. Text without a marker is in attribute 4, which is also font 4.
inline constexpr std::string_view kMarkers{"\x01\x02\x03\x04\x05\x06\x0F\xF0", 8};
inline constexpr std::uint8_t kSecondAttributeMarker = 15;
inline constexpr std::uint8_t kSoftFontMarker = 240;
inline constexpr int kDefaultAttribute = 4;
inline bool is_marker(std::uint8_t code) { return kMarkers.find(static_cast<char>(code)) != std::string_view::npos; }

// Text-window types 1..7 give the attribute and font of the window's text;
// type 7 is attribute and font 1 with the second attribute. Type 0 is an
// empty entry, and higher types have no attribute: neither is printed or drawn.
inline constexpr int kSecondAttributeWindow = 7;
inline bool is_window_type(int type) { return type >= 1 && type <= kSecondAttributeWindow; }
// The font a window's text is measured in: its type's, font 1 for type 7.
inline int window_font(int type) { return type == kSecondAttributeWindow ? 1 : type; }

// The codes of a window's text. As its first byte: 08h makes it a
// file-inclusion window (the rest names the file), 10h right-aligns it, 1Dh
// justifies it (laser printers). Anywhere, 19h ends a line. A text whose
// first byte is below 20h is printed by the laser path only.
namespace window_code {
inline constexpr std::uint8_t kFileInclusion = 0x08;
inline constexpr std::uint8_t kRightAligned = 0x10;
inline constexpr std::uint8_t kLineBreak = 0x19;
inline constexpr std::uint8_t kJustified = 0x1D;
inline constexpr std::uint8_t kFirstText = 0x20;
}  // namespace window_code

// The cells a window's lines flow over, right of its anchor: blanks, shading
// and anchors.
inline bool is_window_room(std::uint8_t code) {
  return code == cp437::kBlank || cp437::is_shading(code) || code == kWindowAnchor;
}

// In field values the byte 247 stands for the double quote, which the list
// format cannot hold; it is translated back before printing.
inline constexpr std::uint8_t kQuoteStandIn = 247;

// The break set: a field or window line may be broken after one of " *+/-=:;"
// and 00h.
inline constexpr std::string_view kBreakSet{" *+/-=:;\0", 9};
inline bool in_break_set(std::uint8_t code) {
  return kBreakSet.find(static_cast<char>(code)) != std::string_view::npos;
}

// The data fields the system fills itself, by kind and sub-kind; a field of
// kind 0 is no field.
struct FieldKind {
  int kind = 0;
  int sub_kind = 0;
};
inline constexpr int kNoField = 0;
inline constexpr FieldKind kDateField{3, 3};     // today's date
inline constexpr FieldKind kTimeField{4, 3};     // the time of day
inline constexpr FieldKind kCounterField{8, 2};  // text 3 holds the next value

}  // namespace bv
