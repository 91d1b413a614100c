/*
 * Converts a printer driver between its 2048-byte record and typed fields, and answers lookups on
 * the result. Reading and writing share the layout constants and the pair helpers, so a changed
 * offset or width moves both directions together. Driver::from_bytes keeps the parsed record;
 * char_width and line_height then read from it and give 0 for a font outside the tables.
 * printer_family sorts printer kinds into output paths.
 */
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

// The field that holds a pair, and which of its elements.
struct PairPlace {
  // A reference is enough: the layout constants it is bound to live as long as the program.
  const RecordField& field;
  std::size_t element;
};
// The pairs lie in three separate runs of the record. Pair 13 is element 1 of the last run, so its
// end sequence starts at 1907 + 20 = 1927 and its start sequence at 1937. The number must be
// within 0..15.
PairPlace pair_place(int pair) {
  const auto number = static_cast<std::size_t>(pair);
  if (pair <= 10) return {layout::kPairs0To10, number};
  if (pair == 11) return {layout::kPair11, 0};
  return {layout::kPairs12To15, number - 12};
}

}  // namespace

std::size_t sequence_width(int pair) { return pair_place(pair).field.width / 2; }

namespace {

// Where a pair's end sequence starts; its start sequence follows it.
std::size_t pair_offset(int pair) {
  const PairPlace place = pair_place(pair);
  return place.field.element(place.element);
}

}  // namespace

DriverRecord DriverRecord::from_bytes(const Bytes& bytes) {
  Bytes rec = bytes.substr(0, kDriverRecordSize);
  // Cut or filled to exactly the record size, so every layout offset below exists whatever the
  // length of the input.
  rec.resize(kDriverRecordSize, '\0');
  // An element of a field, whole or as its byte value.
  auto text_of = [&](const RecordField& field, std::size_t element = 0) {
    return rec.substr(field.element(element), field.width);
  };
  auto value_of = [&](const RecordField& field, std::size_t element = 0) {
    // Through unsigned char, so that byte C8h reads as 200 and not as -56 where char is signed.
    return static_cast<int>(static_cast<unsigned char>(rec[field.element(element)]));
  };

  DriverRecord record;
  record.description = text_of(layout::kDescription);
  record.kind = value_of(layout::kKind);
  for (int font = 1; font <= kFonts; ++font) {
    // Fonts count from 1 but field elements from 0: font 6 has its widths in element 5, at 757 + 5
    // * 175 = 1632.
    const auto element = static_cast<std::size_t>(font - 1);
    record.font_strings.at(font) = text_of(layout::kFontStrings, element);
    record.line_heights.at(font) = value_of(layout::kLineHeights, element);
    record.widths.at(font) = text_of(layout::kWidthTables, element);
  }
  for (int pair = 0; pair < kControlPairs; ++pair) {
    const std::size_t width = sequence_width(pair);
    record.ends.at(pair) = trim_sequence(rec.substr(pair_offset(pair), width));
    record.starts.at(pair) = trim_sequence(rec.substr(pair_offset(pair) + width, width));
  }
  record.national_type = value_of(layout::kNationalType);
  record.custom_national = text_of(layout::kCustomNational);
  record.box_type = value_of(layout::kBoxType);
  record.mark_pair = value_of(layout::kMarkPair);
  record.mark_string = text_of(layout::kMarkString);
  record.unread = text_of(layout::kUnread);
  return record;
}

Bytes DriverRecord::to_bytes() const {
  Bytes rec(kDriverRecordSize, '\0');
  auto put_at = [&](std::size_t offset, std::size_t width, const Bytes& text, char pad) {
    // Cutting before padding makes the text exactly as wide as the bytes it replaces; otherwise
    // the record would change length and every later field would shift.
    Bytes f = text.substr(0, width);
    f.resize(width, pad);
    rec.replace(offset, width, f);
  };
  // An element of a field: a string padded to its width, or a byte value.
  auto put = [&](const RecordField& field, const Bytes& text, char pad, std::size_t element = 0) {
    put_at(field.element(element), field.width, text, pad);
  };
  auto put_byte = [&](const RecordField& field, int value, std::size_t element = 0) {
    // Only the low eight bits are stored: 256 would be written as 0.
    rec[field.element(element)] = static_cast<char>(value & 0xFF);
  };

  put(layout::kDescription, description, ' ');
  put_byte(layout::kKind, kind);
  for (int font = 1; font <= kFonts; ++font) {
    const auto element = static_cast<std::size_t>(font - 1);
    put(layout::kFontStrings, font_strings.at(font), ' ', element);
    put_byte(layout::kLineHeights, line_heights.at(font), element);
    // Padded with 00h, not blanks, so codes missing from a short table get width 0 instead of 32.
    put(layout::kWidthTables, widths.at(font), '\0', element);
  }
  for (int pair = 0; pair < kControlPairs; ++pair) {
    const std::size_t width = sequence_width(pair);
    // The blanks added here are those trim_sequence takes off again on reading.
    put_at(pair_offset(pair), width, ends.at(pair), ' ');
    put_at(pair_offset(pair) + width, width, starts.at(pair), ' ');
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
  Driver driver;
  driver.record_ = DriverRecord::from_bytes(bytes);
  return driver;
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
  // Reached by kind bytes without an enumerator, such as 2, since the kind is cast from the file's
  // byte unchecked.
  return PrinterFamily::None;
}

int Driver::char_width(int font, int code) const {
  // The tables run from code 1 to 175: code 0 and codes above have no width.
  const auto codes = static_cast<int>(layout::kWidthTables.width);
  // The font is tested first, because the lookup below needs one the table holds.
  if (!record_.widths.holds(font) || code < 1 || code > codes) return 0;
  return at(record_.widths.at(font), code);
}

int Driver::line_height(int font) const { return record_.line_heights.holds(font) ? record_.line_heights.at(font) : 0; }

}  // namespace bv
