/*
 * Turns a printer's byte into a Unicode character by way of the symbol set in force.
 * pcl_symbol_set picks the set from a PCL number and letter, and to_unicode looks the byte up in
 * it, with 0 meaning that nothing is printed. escp_national is a separate step that takes a
 * character already found and replaces it where a national set differs. The functions keep no
 * state, and the tables are indexed by position, so the order of their entries is what gives them
 * meaning.
 */
#include "render/symbol_sets.h"

#include <array>

#include "host/cp437.h"

namespace bv::render {

namespace {

// Indexed by byte - A0h: C4h is entry 36, which is 00E1h. The zero at the end makes FFh print
// nothing.
constexpr std::array<char32_t, 96> kRoman8Upper = {
    0x00A0, 0x00C0, 0x00C2, 0x00C8, 0x00CA, 0x00CB, 0x00CE, 0x00CF,  // A0
    0x00B4, 0x02CB, 0x02C6, 0x00A8, 0x02DC, 0x00D9, 0x00DB, 0x20A4,  // A8
    0x00AF, 0x00DD, 0x00FD, 0x00B0, 0x00C7, 0x00E7, 0x00D1, 0x00F1,  // B0
    0x00A1, 0x00BF, 0x00A4, 0x00A3, 0x00A5, 0x00A7, 0x0192, 0x00A2,  // B8
    0x00E2, 0x00EA, 0x00F4, 0x00FB, 0x00E1, 0x00E9, 0x00F3, 0x00FA,  // C0
    0x00E0, 0x00E8, 0x00F2, 0x00F9, 0x00E4, 0x00EB, 0x00F6, 0x00FC,  // C8
    0x00C5, 0x00EE, 0x00D8, 0x00C6, 0x00E5, 0x00ED, 0x00F8, 0x00E6,  // D0
    0x00C4, 0x00EC, 0x00D6, 0x00DC, 0x00C9, 0x00EF, 0x00DF, 0x00D4,  // D8
    0x00C1, 0x00C3, 0x00E3, 0x00D0, 0x00F0, 0x00CD, 0x00CC, 0x00D3,  // E0
    0x00D2, 0x00D5, 0x00F5, 0x0160, 0x0161, 0x00DA, 0x0178, 0x00FF,  // E8
    0x00DE, 0x00FE, 0x00B7, 0x00B5, 0x00B6, 0x00BE, 0x2014, 0x00BC,  // F0
    0x00BD, 0x00AA, 0x00BA, 0x00AB, 0x25A0, 0x00BB, 0x00B1, 0x0000,  // F8
};

// Indexed by byte - 80h, so D5h gives entry 85, 0131h. The lower half comes from code page 437.
constexpr std::array<char32_t, 128> kPc850Upper = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Code page 1252 at 80h..9Fh; the rest of its upper half is ISO 8859-1.
constexpr std::array<char32_t, 32> kWindowsC1 = {
    0x20AC, 0x0000, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x0000, 0x017D, 0x0000,  // 88
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x0000, 0x017E, 0x0178,  // 98
};

// ESC R n: the twelve national positions, in the order of kNationalCodes.
constexpr std::array<std::uint8_t, 12> kNationalCodes = {0x23, 0x24, 0x40, 0x5B, 0x5C, 0x5D,
                                                         0x5E, 0x60, 0x7B, 0x7C, 0x7D, 0x7E};
// Rows 0 to 13 are the set numbers themselves, while row 14 holds set 64. Each column belongs to
// the code at the same place in kNationalCodes, so neither table can be reordered alone.
constexpr std::array<std::array<char32_t, 12>, 15> kNationalSets = {{
    {U'#', U'$', U'@', U'[', U'\\', U']', U'^', U'`', U'{', U'|', U'}', U'~'},  // 0 USA
    {U'#', U'$', U'à', U'°', U'ç', U'§', U'^', U'`', U'é', U'ù', U'è', U'¨'},   // 1 France
    {U'#', U'$', U'§', U'Ä', U'Ö', U'Ü', U'^', U'`', U'ä', U'ö', U'ü', U'ß'},   // 2 Germany
    {U'£', U'$', U'@', U'[', U'\\', U']', U'^', U'`', U'{', U'|', U'}', U'~'},  // 3 UK
    {U'#', U'$', U'@', U'Æ', U'Ø', U'Å', U'^', U'`', U'æ', U'ø', U'å', U'~'},   // 4 Denmark I
    {U'#', U'¤', U'É', U'Ä', U'Ö', U'Å', U'Ü', U'é', U'ä', U'ö', U'å', U'ü'},   // 5 Sweden
    {U'#', U'$', U'@', U'°', U'\\', U'é', U'^', U'ù', U'à', U'ò', U'è', U'ì'},  // 6 Italy
    {U'₧', U'$', U'@', U'¡', U'Ñ', U'¿', U'^', U'`', U'¨', U'ñ', U'}', U'~'},   // 7 Spain I
    {U'#', U'$', U'@', U'[', U'¥', U']', U'^', U'`', U'{', U'|', U'}', U'~'},   // 8 Japan
    {U'#', U'¤', U'É', U'Æ', U'Ø', U'Å', U'Ü', U'é', U'æ', U'ø', U'å', U'ü'},   // 9 Norway
    {U'#', U'$', U'É', U'Æ', U'Ø', U'Å', U'Ü', U'é', U'æ', U'ø', U'å', U'ü'},   // 10 Denmark II
    {U'#', U'$', U'á', U'¡', U'Ñ', U'¿', U'é', U'`', U'í', U'ñ', U'ó', U'ú'},   // 11 Spain II
    {U'#', U'$', U'á', U'¡', U'Ñ', U'¿', U'é', U'ü', U'í', U'ñ', U'ó', U'ú'},   // 12 Latin America
    {U'#', U'$', U'@', U'[', U'₩', U']', U'^', U'`', U'{', U'|', U'}', U'~'},   // 13 Korea
    {U'#', U'$', U'§', U'°', U'\'', U'"', U'¶', U'`', U'©', U'®', U'†', U'™'},  // 64 Legal
}};

// Returns 0 for control codes, for 7Fh and for the upper half, which lets the sets below use it
// for whatever their own tables do not cover.
char32_t ascii(std::uint8_t byte) { return byte >= 0x20 && byte < 0x7F ? byte : 0; }

}  // namespace

SymbolSet pcl_symbol_set(int number, char letter) {
  // Packs number and letter into one value, with the letter counted from A = 1: 10U is 10 * 32 +
  // 21 = 341 and 0N is 14. Roman-8 has no case of its own, so 8U reaches it through the default.
  switch (number * 32 + (letter - 64)) {
    case 10 * 32 + ('U' - 64): return SymbolSet::Pc8;
    case 12 * 32 + ('U' - 64): return SymbolSet::Pc850;
    case 0 * 32 + ('U' - 64): return SymbolSet::Ascii;
    case 0 * 32 + ('N' - 64): return SymbolSet::Latin1;
    case 19 * 32 + ('U' - 64): return SymbolSet::WindowsLatin1;
    default: return SymbolSet::Roman8;
  }
}

char32_t to_unicode(SymbolSet set, std::uint8_t byte) {
  switch (set) {
    // Only byte 0 is held back here. The other codes below 20h go to the host's table, whereas the
    // sets built on ascii() print nothing for them.
    case SymbolSet::Pc8: return byte == 0 ? 0 : host::cp437_to_unicode(byte);
    case SymbolSet::Pc850:
      if (byte < 0x80) return byte == 0 ? 0 : host::cp437_to_unicode(byte);
      return kPc850Upper[byte - 0x80];
    case SymbolSet::Roman8: return byte >= 0xA0 ? kRoman8Upper[byte - 0xA0] : ascii(byte);
    case SymbolSet::Ascii: return ascii(byte);
    // From A0h up, ISO 8859-1 bytes equal their Unicode numbers. 80h to 9Fh fall through to
    // ascii() and give 0.
    case SymbolSet::Latin1: return byte >= 0xA0 ? byte : ascii(byte);
    case SymbolSet::WindowsLatin1:
      // The one range where this set departs from Latin-1: 80h gives 20ACh, and 81h, which is
      // unassigned, gives 0.
      if (byte >= 0x80 && byte < 0xA0) return kWindowsC1[byte - 0x80];
      return byte >= 0xA0 ? byte : ascii(byte);
    // Dropping the top bit makes C1h the same letter as 41h, "A". The slant is not part of the
    // result, so a caller must derive it from the byte.
    case SymbolSet::EscpItalic: return ascii(byte & 0x7F);
  }
  return 0;
}

char32_t escp_national(int set, std::uint8_t byte, char32_t plain) {
  constexpr int kLegal = 64;
  const int row = set == kLegal ? 14 : set;
  // Set 64 is moved to row 14, so the number 14 itself has to be refused or it would select the
  // Legal row. Negative and larger numbers also leave the character alone.
  if (row < 0 || row > 14 || (row == 14 && set != kLegal)) return plain;
  // With set 2, the byte 5Bh is found at place 3 and gives "Ä"; a letter such as 41h is not found
  // and returns plain.
  for (std::size_t i = 0; i < kNationalCodes.size(); ++i)
    if (kNationalCodes[i] == byte) return kNationalSets[static_cast<std::size_t>(row)][i];
  return plain;
}

// The range ends at 259Fh, so the square 25A0h found in two of the tables is drawn from the font.
bool is_cell_filling(char32_t code) { return code >= 0x2500 && code <= 0x259F; }

}  // namespace bv::render
