#pragma once
// The printer driver: one 2048-byte record per printer model with its
// description, printer kind, sixteen control pairs, six width tables and line
// heights, national and box table types and the mark string.
#include <array>
#include <cstdint>

#include "common/bytes.h"
#include "common/numbered_table.h"
#include "common/record_layout.h"

namespace bv {

inline constexpr std::size_t kDriverRecordSize = 2048;

// The 2048-byte record, field by field. Each control pair is its end
// sequence followed by its start sequence, each half the pair's width. The
// names are those bvform's readable drivers use.
namespace driver_layout {
inline constexpr RecordField kDescription{0, 50, 1, "description"};
inline constexpr RecordField kKind{50, 1, 1, "kind"};
inline constexpr RecordField kFontStrings{51, 25, 6, "font"};  // fonts 1..6; kept, not sent
inline constexpr RecordField kLineHeights{201, 1, 6, "line heights"};
inline constexpr RecordField kPairs0To10{207, 50, 11, "pair"};
inline constexpr RecordField kWidthTables{757, 175, 6, "widths"};  // codes 1..175 of fonts 1..6
inline constexpr RecordField kNationalType{1807, 1, 1, "national table"};
inline constexpr RecordField kCustomNational{1808, 48, 1, "custom national table"};  // codes 128..175
inline constexpr RecordField kBoxType{1856, 1, 1, "box table"};
inline constexpr RecordField kPair11{1857, 50, 1, "pair"};
inline constexpr RecordField kPairs12To15{1907, 20, 4, "pair"};
inline constexpr RecordField kMarkPair{1987, 1, 1, "mark pair"};
inline constexpr RecordField kMarkString{1988, 9, 1, "mark string"};
inline constexpr RecordField kUnread{1997, 51, 1, "unread"};  // no program reads these bytes

inline constexpr std::array<RecordField, 14> kFields = {
    kDescription,    kKind,    kFontStrings, kLineHeights, kPairs0To10, kWidthTables, kNationalType,
    kCustomNational, kBoxType, kPair11,      kPairs12To15, kMarkPair,   kMarkString,  kUnread,
};
static_assert(tiles(kFields, kDriverRecordSize));
}  // namespace driver_layout

// The sixteen control pairs, each a start and an end sequence, by what the
// print program sends them for.
enum class ControlPair : int {
  Job = 0,         // start: every print job; end: after a strip (character, dot-matrix) or the job (laser)
  Attribute1 = 1,  // 1..6: text attributes, switched on by grid markers 1..6 and by window types
  Attribute2 = 2,
  Attribute3 = 3,
  Attribute4 = 4,  // also the default attribute of unmarked text (character and laser paths)
  Attribute5 = 5,
  Attribute6 = 6,
  FieldFont = 7,            // data fields; the default attribute on the dot-matrix path
  HeadMove = 8,             // around the blanks that move the head, and around a graphics line
  Orientation = 9,          // start: landscape; end: portrait (laser)
  PageEject = 10,           // start: page eject; end: the literal-print prefix
  SecondAttribute = 11,     // with attribute 1 for marker 15 and window type 7
  VerticalPosition = 12,    // start + grid row - 1 + end (laser)
  HorizontalPosition = 13,  // start + distance + end; "+" before the distance moves relative (laser)
  Copies = 14,              // start + number of copies + end (laser)
  LineDown = 15,            // start + line height + end: a move down by one line (laser windows)
};
inline constexpr int kControlPairs = 16;
inline constexpr int kFonts = 6;  // fonts 1..6: widths and line heights

// What a driver holds per pair (0..15) and per font (1..6).
template <class T>
using PairTable = NumberedTable<T, kControlPairs, 0>;
template <class T>
using FontTable = OneBased<T, kFonts>;

// The pair of text attribute 1..7: a grid marker 1..6, a window type 1..7, or
// 7 for data fields.
inline ControlPair attribute_pair(int attribute) { return static_cast<ControlPair>(attribute); }

// The printer kind byte picks the output path and what differs within it.
enum class PrinterKind : int {
  LaserWithSoftFont = 1,  // the soft font is downloaded before printing
  Character = 3,
  DotMatrixSpacing72 = 4,     // line spacing ESC "A" n, n/72 inch
  DotMatrixSpacing180 = 5,    // line spacing ESC "3" n, n/180 inch
  DotMatrixSpacing216 = 6,    // line spacing ESC "3" n, n/216 inch
  DotMatrixMasterSelect = 7,  // as 5, with ESC "!" around each row's text
  DotMatrixProprinter = 8,    // line spacing ESC "A" n activated by ESC "2"
  LaserRepeatedCopies = 9,    // copies printed by repeating the job
  CharacterAlternate = 11,    // as 3
  Laser = 12,
  LaserDecipoints = 13,  // horizontal distances in decipoints, 72 per column
};

// The three output paths; kinds of no known family print nothing.
enum class PrinterFamily { None, Character, DotMatrix, Laser };
PrinterFamily printer_family(PrinterKind kind);

// Box table types with an effect; each path gives them its own meaning.
namespace box_type {
inline constexpr int kPrinterCharacters = 0;  // dot-matrix: the printer has the box characters, sent as such
inline constexpr int kLineFont = 2;           // substitutes in a printer's line-drawing font
inline constexpr int kAscii = 3;              // plain ASCII substitutes
inline constexpr int kSoftFont = 4;           // the downloaded soft font's box characters (not on the laser path)
inline constexpr int kColumnMoves = 5;        // laser: every box character placed by a PCL column move
}  // namespace box_type

// The fields of the 2048-byte record as stored, for reading and writing it:
// the control sequences lose their trailing blanks as the loader trims them,
// every other field is kept at its full width. Writing pads each string field
// with blanks and gives back the record it was read from.
struct DriverRecord {
  Bytes description;              // 50 bytes, as every string field its full width
  int kind = 0;                   // the printer kind byte
  FontTable<Bytes> font_strings;  // 25 bytes each; kept, not sent
  FontTable<int> line_heights;    // in dots
  PairTable<Bytes> starts;        // trimmed sequences
  PairTable<Bytes> ends;
  FontTable<Bytes> widths;  // 175 bytes each: the width of codes 1..175
  int national_type = 0;
  Bytes custom_national;  // 48 bytes: codes 128..175
  int box_type = 0;
  int mark_pair = 0;
  Bytes mark_string;  // 9 bytes
  Bytes unread;       // bytes 1997..2047, which no program reads

  // A short file counts as padded with 00h; bytes past the record are ignored.
  static DriverRecord from_bytes(const Bytes& bytes);
  Bytes to_bytes() const;  // 2048 bytes
};

// The field width of a pair's start and end sequences: 25 bytes for pairs
// 0..11, 10 bytes for pairs 12..15.
std::size_t sequence_width(int pair);

class Driver {
 public:
  // Fills the driver from the file's bytes (a short file counts as padded with 00h).
  static Driver from_bytes(const Bytes& bytes);
  const DriverRecord& record() const { return record_; }

  // A pair number outside 0..15 (a mark pair byte of the file) has empty
  // sequences. Asked for several times a row: read in place.
  const Bytes& pair_start(ControlPair pair) const { return sequence(record_.starts, pair); }
  const Bytes& pair_end(ControlPair pair) const { return sequence(record_.ends, pair); }
  // Width of a code in font 1..6 in 1/300 inch; code 0 and codes above 175
  // have width 0, as every code of a font outside 1..6.
  int char_width(int font, int code) const;
  int line_height(int font) const;  // fonts 1..6
  PrinterKind printer_kind() const { return static_cast<PrinterKind>(record_.kind); }
  PrinterFamily family() const { return printer_family(printer_kind()); }
  const Bytes& driver_description() const { return record_.description; }  // 50 bytes
  int national_type() const { return record_.national_type; }
  const Bytes& custom_national_table() const { return record_.custom_national; }  // 48 bytes
  int box_type() const { return record_.box_type; }
  ControlPair mark_pair() const { return static_cast<ControlPair>(record_.mark_pair); }
  const Bytes& mark_string() const { return record_.mark_string; }  // 9 bytes, untrimmed
  const Bytes& font_string(int font) const { return record_.font_strings.at(font); }

 private:
  static const Bytes& sequence(const PairTable<Bytes>& sequences, ControlPair pair) {
    static const Bytes kNone;
    const long number = static_cast<long>(pair);
    return PairTable<Bytes>::holds(number) ? sequences.at(number) : kNone;
  }

  DriverRecord record_;
};

}  // namespace bv
