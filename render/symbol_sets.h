#pragma once
// What character a printer prints for a byte: code page 437 (the PC's own
// set, a laser printer's PC-8) and the other symbol sets and national
// variants the printers offer, all mapped to Unicode through one table.
#include <cstdint>

namespace bv::render {

enum class SymbolSet : std::uint8_t {
  Pc8,            // PCL 10U, code page 437; on dot-matrix printers the graphics table
  Pc850,          // PCL 12U, code page 850
  Roman8,         // PCL 8U, the laser printer's default
  Ascii,          // PCL 0U
  Latin1,         // PCL 0N, ISO 8859-1
  WindowsLatin1,  // PCL 19U, Windows code page 1252
  EscpItalic,     // ESC/P italic table: the upper half repeats ASCII in italics
};

// A PCL symbol set from its number and letter (ESC ( 10U is 10, 'U'); the
// sets this printer does not have fall back to Roman-8.
SymbolSet pcl_symbol_set(int number, char letter);

// The character of a byte, or 0 for a byte that prints nothing in this set.
char32_t to_unicode(SymbolSet set, std::uint8_t byte);

// ESC/P international character sets (ESC R n) replace twelve ASCII codes:
// # $ @ [ \ ] ^ ` { | } ~. Any other set number or byte is left as it is.
char32_t escp_national(int set, std::uint8_t byte, char32_t plain);

// Box drawing and block characters fill their cell instead of following the
// font's outline, so that neighbouring cells join.
bool is_cell_filling(char32_t code);

}  // namespace bv::render
