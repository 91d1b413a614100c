#include "common/driver.h"

namespace bv {

namespace {

// Field offsets of the 2048-byte driver record.
constexpr std::size_t kDescription = 0;
constexpr std::size_t kKind = 50;
constexpr std::size_t kFontStrings = 51;  // 6 x 25
constexpr std::size_t kLineHeights = 201;
constexpr std::size_t kPairs0to10 = 207;   // 11 x (25-byte end, 25-byte start)
constexpr std::size_t kWidthTables = 757;  // 6 x 175
constexpr std::size_t kNationalType = 1807;
constexpr std::size_t kCustomNational = 1808;  // 48
constexpr std::size_t kBoxType = 1856;
constexpr std::size_t kPair11 = 1857;       // 25-byte end, 25-byte start
constexpr std::size_t kPairs12to15 = 1907;  // 4 x (10-byte end, 10-byte start)
constexpr std::size_t kMarkPair = 1987;
constexpr std::size_t kMarkString = 1988;  // 9
constexpr std::size_t kUnread = 1997;      // 51, up to the end of the record

// A control sequence loses its trailing blanks (20h) only; 00h and inner
// blanks stay. A sequence of blanks alone is empty.
Bytes trim_sequence(const Bytes& field) {
  std::size_t n = field.size();
  while (n > 0 && field[n - 1] == ' ') --n;
  return field.substr(0, n);
}

}  // namespace

std::size_t sequence_width(int k) { return k <= 11 ? 25 : 10; }

namespace {

// Where pair k's end sequence lies; its start sequence follows it.
std::size_t pair_offset(int k) {
  const auto i = static_cast<std::size_t>(k);
  if (k <= 10) return kPairs0to10 + 50 * i;
  if (k == 11) return kPair11;
  return kPairs12to15 + 20 * (i - 12);
}

}  // namespace

DriverRecord DriverRecord::from_bytes(const Bytes& bytes) {
  Bytes rec = bytes.substr(0, kDriverRecordSize);
  rec.resize(kDriverRecordSize, '\0');
  auto field = [&](std::size_t offset, std::size_t size) { return rec.substr(offset, size); };
  auto byte_at = [&](std::size_t offset) { return static_cast<int>(static_cast<unsigned char>(rec[offset])); };

  DriverRecord d;
  d.description = field(kDescription, 50);
  d.kind = byte_at(kKind);
  for (std::size_t f = 0; f < 6; ++f) {
    d.font_strings[f] = field(kFontStrings + 25 * f, 25);
    d.line_heights[f] = byte_at(kLineHeights + f);
    d.widths[f] = field(kWidthTables + 175 * f, 175);
  }
  for (int k = 0; k < kControlPairs; ++k) {
    const std::size_t w = sequence_width(k), i = static_cast<std::size_t>(k);
    d.ends[i] = trim_sequence(field(pair_offset(k), w));
    d.starts[i] = trim_sequence(field(pair_offset(k) + w, w));
  }
  d.national_type = byte_at(kNationalType);
  d.custom_national = field(kCustomNational, 48);
  d.box_type = byte_at(kBoxType);
  d.mark_pair = byte_at(kMarkPair);
  d.mark_string = field(kMarkString, 9);
  d.unread = field(kUnread, kDriverRecordSize - kUnread);
  return d;
}

Bytes DriverRecord::to_bytes() const {
  Bytes rec(kDriverRecordSize, '\0');
  auto put = [&](std::size_t offset, std::size_t width, const Bytes& text, char pad) {
    Bytes f = text.substr(0, width);
    f.resize(width, pad);
    rec.replace(offset, width, f);
  };
  auto put_byte = [&](std::size_t offset, int value) { rec[offset] = static_cast<char>(value & 0xFF); };

  put(kDescription, 50, description, ' ');
  put_byte(kKind, kind);
  for (std::size_t f = 0; f < 6; ++f) {
    put(kFontStrings + 25 * f, 25, font_strings[f], ' ');
    put_byte(kLineHeights + f, line_heights[f]);
    put(kWidthTables + 175 * f, 175, widths[f], '\0');
  }
  for (int k = 0; k < kControlPairs; ++k) {
    const std::size_t w = sequence_width(k), i = static_cast<std::size_t>(k);
    put(pair_offset(k), w, ends[i], ' ');
    put(pair_offset(k) + w, w, starts[i], ' ');
  }
  put_byte(kNationalType, national_type);
  put(kCustomNational, 48, custom_national, '\0');
  put_byte(kBoxType, box_type);
  put_byte(kMarkPair, mark_pair);
  put(kMarkString, 9, mark_string, ' ');
  put(kUnread, kDriverRecordSize - kUnread, unread, '\0');
  return rec;
}

Driver Driver::from_bytes(const Bytes& bytes) {
  Driver d;
  d.record_ = DriverRecord::from_bytes(bytes);
  return d;
}

PrinterFamily printer_family(PrinterKind kind) {
  switch (kind) {
    case PrinterKind::LaserWithSoftFont:
    case PrinterKind::LaserRepeatedCopies:
    case PrinterKind::Laser:
    case PrinterKind::LaserDecipoints: return PrinterFamily::Laser;
    case PrinterKind::Character:
    case PrinterKind::CharacterAlternate: return PrinterFamily::Character;
    case PrinterKind::DotMatrixSpacing72:
    case PrinterKind::DotMatrixSpacing180:
    case PrinterKind::DotMatrixSpacing216:
    case PrinterKind::DotMatrixMasterSelect:
    case PrinterKind::DotMatrixProprinter: return PrinterFamily::DotMatrix;
  }
  return PrinterFamily::None;
}

namespace {

const Bytes& sequence(const std::array<Bytes, kControlPairs>& sequences, ControlPair k) {
  static const Bytes kNone;
  const auto i = static_cast<std::size_t>(k);
  return i < sequences.size() ? sequences[i] : kNone;
}

}  // namespace

const Bytes& Driver::pair_start(ControlPair k) const { return sequence(record_.starts, k); }
const Bytes& Driver::pair_end(ControlPair k) const { return sequence(record_.ends, k); }

int Driver::char_width(int font, int code) const {
  // The tables run from code 1 to 175: code 0 and codes above have no width.
  if (font < 1 || font > 6 || code < 1 || code > 175) return 0;
  return at(record_.widths[static_cast<std::size_t>(font - 1)], code);
}

int Driver::line_height(int font) const {
  if (font < 1 || font > 6) return 0;
  return record_.line_heights[static_cast<std::size_t>(font - 1)];
}

}  // namespace bv
