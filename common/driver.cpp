#include "common/driver.h"

namespace bv {

namespace {

namespace layout = driver_layout;

// A control sequence loses its trailing blanks (20h) only; 00h and inner
// blanks stay. A sequence of blanks alone is empty.
Bytes trim_sequence(const Bytes& field) {
  std::size_t n = field.size();
  while (n > 0 && field[n - 1] == ' ') --n;
  return field.substr(0, n);
}

// The field that holds pair k, and which of its elements.
struct PairPlace {
  const RecordField& field;
  std::size_t element;
};
PairPlace pair_place(int k) {
  const auto i = static_cast<std::size_t>(k);
  if (k <= 10) return {layout::kPairs0To10, i};
  if (k == 11) return {layout::kPair11, 0};
  return {layout::kPairs12To15, i - 12};
}

}  // namespace

std::size_t sequence_width(int k) { return pair_place(k).field.width / 2; }

namespace {

// Where pair k's end sequence starts; its start sequence follows it.
std::size_t pair_offset(int k) {
  const PairPlace place = pair_place(k);
  return place.field.element(place.element);
}

}  // namespace

DriverRecord DriverRecord::from_bytes(const Bytes& bytes) {
  Bytes rec = bytes.substr(0, kDriverRecordSize);
  rec.resize(kDriverRecordSize, '\0');
  // Element i of a field, whole or as its byte value.
  auto field = [&](const RecordField& f, std::size_t i = 0) { return rec.substr(f.element(i), f.width); };
  auto byte_at = [&](const RecordField& f, std::size_t i = 0) {
    return static_cast<int>(static_cast<unsigned char>(rec[f.element(i)]));
  };

  DriverRecord d;
  d.description = field(layout::kDescription);
  d.kind = byte_at(layout::kKind);
  for (std::size_t f = 0; f < 6; ++f) {
    d.font_strings[f] = field(layout::kFontStrings, f);
    d.line_heights[f] = byte_at(layout::kLineHeights, f);
    d.widths[f] = field(layout::kWidthTables, f);
  }
  for (int k = 0; k < kControlPairs; ++k) {
    const std::size_t w = sequence_width(k), i = static_cast<std::size_t>(k);
    d.ends[i] = trim_sequence(rec.substr(pair_offset(k), w));
    d.starts[i] = trim_sequence(rec.substr(pair_offset(k) + w, w));
  }
  d.national_type = byte_at(layout::kNationalType);
  d.custom_national = field(layout::kCustomNational);
  d.box_type = byte_at(layout::kBoxType);
  d.mark_pair = byte_at(layout::kMarkPair);
  d.mark_string = field(layout::kMarkString);
  d.unread = field(layout::kUnread);
  return d;
}

Bytes DriverRecord::to_bytes() const {
  Bytes rec(kDriverRecordSize, '\0');
  auto put_at = [&](std::size_t offset, std::size_t width, const Bytes& text, char pad) {
    Bytes f = text.substr(0, width);
    f.resize(width, pad);
    rec.replace(offset, width, f);
  };
  // Element i of a field: a string padded to its width, or a byte value.
  auto put = [&](const RecordField& f, const Bytes& text, char pad, std::size_t i = 0) {
    put_at(f.element(i), f.width, text, pad);
  };
  auto put_byte = [&](const RecordField& f, int value, std::size_t i = 0) {
    rec[f.element(i)] = static_cast<char>(value & 0xFF);
  };

  put(layout::kDescription, description, ' ');
  put_byte(layout::kKind, kind);
  for (std::size_t f = 0; f < 6; ++f) {
    put(layout::kFontStrings, font_strings[f], ' ', f);
    put_byte(layout::kLineHeights, line_heights[f], f);
    put(layout::kWidthTables, widths[f], '\0', f);
  }
  for (int k = 0; k < kControlPairs; ++k) {
    const std::size_t w = sequence_width(k), i = static_cast<std::size_t>(k);
    put_at(pair_offset(k), w, ends[i], ' ');
    put_at(pair_offset(k) + w, w, starts[i], ' ');
  }
  put_byte(layout::kNationalType, national_type);
  put(layout::kCustomNational, custom_national, '\0');
  put_byte(layout::kBoxType, box_type);
  put_byte(layout::kMarkPair, mark_pair);
  put(layout::kMarkString, mark_string, ' ');
  put(layout::kUnread, unread, '\0');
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
