#include "common/driver.h"

namespace bv {

namespace {

// Field offsets of the 2048-byte driver record.
constexpr std::size_t kDescription = 0;
constexpr std::size_t kKind = 50;
constexpr std::size_t kFontStrings = 51;  // 6 x 25
constexpr std::size_t kLineHeights = 201;
constexpr std::size_t kPairs0to10 = 207;  // 11 x (25-byte end, 25-byte start)
constexpr std::size_t kWidthTables = 757;  // 6 x 175
constexpr std::size_t kNationalType = 1807;
constexpr std::size_t kCustomNational = 1808;  // 48
constexpr std::size_t kBoxType = 1856;
constexpr std::size_t kPair11 = 1857;      // 25-byte end, 25-byte start
constexpr std::size_t kPairs12to15 = 1907;  // 4 x (10-byte end, 10-byte start)
constexpr std::size_t kMarkPair = 1987;
constexpr std::size_t kMarkString = 1988;  // 9

// A control sequence loses its trailing blanks (20h) only; 00h and inner
// blanks stay. A sequence of blanks alone is empty.
Bytes trim_sequence(const Bytes& field) {
  std::size_t n = field.size();
  while (n > 0 && field[n - 1] == ' ') --n;
  return field.substr(0, n);
}

}  // namespace

Driver Driver::from_bytes(const Bytes& bytes) {
  Bytes rec = bytes.substr(0, kDriverRecordSize);
  rec.resize(kDriverRecordSize, '\0');
  auto field = [&](std::size_t offset, std::size_t size) { return rec.substr(offset, size); };
  auto byte_at = [&](std::size_t offset) { return static_cast<int>(static_cast<unsigned char>(rec[offset])); };

  Driver d;
  d.description_ = field(kDescription, 50);
  d.kind_ = static_cast<PrinterKind>(byte_at(kKind));
  for (std::size_t f = 0; f < 6; ++f) {
    d.font_strings_[f] = field(kFontStrings + 25 * f, 25);
    d.line_heights_[f] = byte_at(kLineHeights + f);
    d.widths_[f] = Bytes(1, '\0') + field(kWidthTables + 175 * f, 175);
  }
  for (std::size_t k = 0; k <= 10; ++k) {
    d.end_[k] = trim_sequence(field(kPairs0to10 + 50 * k, 25));
    d.start_[k] = trim_sequence(field(kPairs0to10 + 50 * k + 25, 25));
  }
  d.end_[11] = trim_sequence(field(kPair11, 25));
  d.start_[11] = trim_sequence(field(kPair11 + 25, 25));
  for (std::size_t k = 12; k <= 15; ++k) {
    d.end_[k] = trim_sequence(field(kPairs12to15 + 20 * (k - 12), 10));
    d.start_[k] = trim_sequence(field(kPairs12to15 + 20 * (k - 12) + 10, 10));
  }
  d.national_type_ = byte_at(kNationalType);
  d.custom_national_ = field(kCustomNational, 48);
  d.box_type_ = byte_at(kBoxType);
  d.mark_pair_ = byte_at(kMarkPair);
  d.mark_string_ = field(kMarkString, 9);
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

const Bytes& Driver::pair_start(ControlPair k) const { return sequence(start_, k); }
const Bytes& Driver::pair_end(ControlPair k) const { return sequence(end_, k); }

int Driver::char_width(int font, int code) const {
  // The tables end at code 175: codes above have no width.
  if (font < 1 || font > 6 || code < 0 || code > 175) return 0;
  return static_cast<unsigned char>(widths_[static_cast<std::size_t>(font - 1)][static_cast<std::size_t>(code)]);
}

int Driver::line_height(int font) const {
  if (font < 1 || font > 6) return 0;
  return line_heights_[static_cast<std::size_t>(font - 1)];
}

}  // namespace bv
