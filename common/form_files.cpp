/*
 * Turns the bytes of a form's files into the tables of a FormModel and back into records, and
 * derives the names of files that belong together. The read functions cut a file with record_at,
 * decode each piece at the offsets of window_layout or field_layout and store it in the model.
 * Record counts are rounded, so the last record may be short; it is padded before decoding.
 * drop_unanchored_windows compares windows with grid cells, so both must be in the model before it
 * runs.
 */
#include "common/form_files.h"

#include <algorithm>

#include "common/form_codes.h"
#include "common/machine_routines.h"

namespace bv {

namespace {

constexpr std::uintmax_t kNarrowFormLimit = 7901;  // a 79-byte form is shorter than this

// Needs offset + 1 inside the record, which callers ensure by padding first. Going through
// unsigned char keeps bytes from 80h up from being sign-extended: FEh FFh gives FFFEh, which is
// -2.
std::int16_t le16(const Bytes& record, std::size_t offset) {
  auto lo = static_cast<unsigned>(static_cast<unsigned char>(record[offset]));
  auto hi = static_cast<unsigned>(static_cast<unsigned char>(record[offset + 1]));
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

Bytes put_le16(std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  return Bytes{static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8)};
}

Bytes text_field(const Bytes& record, const RecordField& field) { return record.substr(field.offset, field.width); }

Bytes padded(const Bytes& record, std::size_t size) {
  Bytes cut = record.substr(0, size);
  cut.resize(size, '\0');
  return cut;
}

// The part of a DOS or host path after its last separator.
std::size_t last_component_start(const Bytes& name) {
  // The colon counts too, so in "A:PAY" the last component starts at 2.
  std::size_t separator = name.find_last_of(":\\/");
  return separator == Bytes::npos ? 0 : separator + 1;
}

}  // namespace

std::uintmax_t rounded_record_count(std::uintmax_t length, std::size_t record_size) {
  if (record_size == 0) return 0;
  std::uintmax_t count = length / record_size;
  // Comparing twice the rest with the size avoids fractions. With 170-byte records, 255 bytes are
  // 1.5 records and give 2, while 425 bytes are 2.5 and also give 2.
  std::uintmax_t twice_rest = 2 * (length % record_size);
  if (twice_rest > record_size || (twice_rest == record_size && count % 2 == 1)) ++count;
  return count;
}

int form_rows(std::uintmax_t length, std::size_t record_width) {
  // The limit is applied before the cast, so a huge length cannot overflow int.
  return static_cast<int>(std::min<std::uintmax_t>(rounded_record_count(length, record_width), kGridRows));
}

FormGeometry form_geometry(std::uintmax_t length) {
  FormGeometry geometry;
  // 7900 bytes are 100 narrow rows. 7979 is also a multiple of 79 but too long, so it is read as
  // 47 wide rows.
  if (length < kNarrowFormLimit && length % kNarrowRecord == 0) geometry.record_width = kNarrowRecord;
  geometry.rows = form_rows(length, geometry.record_width);
  return geometry;
}

Bytes record_at(const Bytes& file, std::uintmax_t number, std::size_t record_size) {
  if (number < 1 || record_size == 0) return {};
  std::uintmax_t start = (number - 1) * record_size;
  // Dividing back detects a product that wrapped around. The size test then keeps substr from
  // throwing on a start past the end.
  if (start / record_size != number - 1 || start >= file.size()) return {};
  return file.substr(static_cast<std::size_t>(start), record_size);
}

Window decode_window_record(const Bytes& record) {
  const Bytes rec = padded(record, kWindowRecordSize);
  Window window;
  window.row = le16(rec, window_layout::kRow.offset);
  window.column = le16(rec, window_layout::kColumn.offset);
  window.type = le16(rec, window_layout::kType.offset);
  window.text = without_trailing_blanks(text_field(rec, window_layout::kText));
  return window;
}

Window parse_window_record(const Bytes& record) {
  Window window = decode_window_record(record);
  // Decoding took off blanks only; this also removes trailing control bytes, such as a final 19h
  // line break.
  window.text = trimmed_right(window.text);
  return window;
}

Field decode_field_record(const Bytes& record) {
  const Bytes rec = padded(record, kFieldRecordSize);
  Field field;
  // Takes attribute numbers from 1, as the model does, while the layout's elements count from 0.
  auto attribute = [&](std::size_t number) {
    return static_cast<int>(static_cast<unsigned char>(rec[field_layout::kAttributes.element(number - 1)]));
  };
  field.row = attribute(1);
  field.column = attribute(2);
  field.flags = attribute(3);
  field.kind = attribute(4);
  field.sub_kind = attribute(5);
  field.lines = attribute(6);
  field.width = attribute(7);
  field.text1 = without_trailing_blanks(text_field(rec, field_layout::kText1));
  field.text2 = without_trailing_blanks(text_field(rec, field_layout::kText2));
  field.text3 = without_trailing_blanks(text_field(rec, field_layout::kText3));
  return field;
}

Field parse_field_record(const Bytes& record) {
  Field field = decode_field_record(record);
  field.text1 = trimmed_right(field.text1);
  field.text2 = trimmed_right(field.text2);
  field.text3 = trimmed_right(field.text3);
  // Kind 0 makes enabled() false, so field_count() no longer counts this field as the last one.
  if (field.lines == 0 || field.width == 0) field.kind = kNoField;
  return field;
}

Bytes window_record(const Window& window) {
  // The order is that of window_layout, not of the Window struct, which declares type first.
  Bytes rec = put_le16(window.row) + put_le16(window.column) + put_le16(window.type);
  return rec + fit(window.text, window_layout::kText.width);
}

Bytes field_record(const Field& field) {
  Bytes rec;
  // attributes() supplies record order. A value over 255 loses its high bits: 300 is stored as 44.
  for (int attribute : field.attributes()) rec += static_cast<char>(static_cast<unsigned char>(attribute & 0xFF));
  return rec + fit(field.text1, field_layout::kText1.width) + fit(field.text2, field_layout::kText2.width) +
         fit(field.text3, field_layout::kText3.width);
}

Bytes form_file_bytes(const std::vector<Bytes>& rows, std::size_t record_width) {
  Bytes file;
  for (const Bytes& row : rows) file += fit(row, record_width);
  return file;
}

// The range test must precede the cell lookup, since row or column 0 names no cell. The const form
// selects the row() that leaves grid_revision() alone.
bool window_anchored(const FormModel& form, const Window& window) {
  if (window.row < 1 || window.row > kGridRows || window.column < 1 || window.column > kGridColumns) return false;
  return at(form.row(window.row), window.column) == kWindowAnchor;
}

void drop_unanchored_windows(FormModel& form, int entries) {
  for (int entry = 0; entry < std::min(entries, kWindowCount); ++entry)
    if (!window_anchored(form, form.window(entry))) form.window(entry) = Window{};
}

std::vector<Bytes> plain_text_lines(const Bytes& file) {
  std::vector<Bytes> lines;
  MemorySource in(file);
  // The limit is tested before reading, so nothing after the last kept line is consumed.
  while (lines.size() < static_cast<std::size_t>(kGridRows)) {
    std::optional<Bytes> line = read_form_line(in);
    if (!line) break;
    lines.push_back(std::move(*line));
  }
  return lines;
}

void read_grid(FormModel& form, const Bytes& file, std::size_t record_width, int rows) {
  // Without this, rows past the end of a short file would still show the previous form.
  form.clear_grid();
  for (int row = 1; row <= std::min(rows, kGridRows); ++row)
    form.set_row(row, record_at(file, static_cast<std::uintmax_t>(row), record_width));
}

void read_windows(FormModel& form, const Bytes& file, std::uintmax_t entries) {
  // Entries from count on are not cleared and keep what they held.
  const auto count = static_cast<int>(std::min<std::uintmax_t>(entries, kWindowCount));
  for (int entry = 0; entry < count; ++entry)
    form.window(entry) =
        parse_window_record(record_at(file, static_cast<std::uintmax_t>(entry) + 1, kWindowRecordSize));
}

void read_fields(FormModel& form, const Bytes& file) {
  // A rest of 63 bytes is dropped, while 64 or more count as another record: 190 bytes give one
  // field, 191 give two.
  const auto count =
      static_cast<int>(std::min<std::uintmax_t>(rounded_record_count(file.size(), kFieldRecordSize), kFieldCount));
  for (int number = 1; number <= count; ++number)
    form.field(number) = parse_field_record(record_at(file, static_cast<std::uintmax_t>(number), kFieldRecordSize));
}

Bytes form_file_name(const Bytes& form_name) {
  // A dot in a folder name is passed over, and a name ending in a dot is kept as it is.
  if (form_name.find('.', last_component_start(form_name)) != Bytes::npos) return form_name;
  return form_name + ".FRM";
}

bool is_record_form(const Bytes& file_name) {
  // The match is case-sensitive and may lie anywhere in the last component.
  return file_name.find(".FRM", last_component_start(file_name)) != Bytes::npos;
}

Bytes companion_name(const Bytes& form_file, char last) {
  // back() needs at least one character, so an empty name is returned unchanged.
  if (form_file.empty()) return form_file;
  Bytes name = form_file;
  name.back() = last;
  return name;
}

Bytes data_file_name(const Bytes& form_file) {
  const std::size_t base = last_component_start(form_file);
  // Cuts at the component's first dot: "PAY.OLD.FRM" gives "PAY.DAT". Without a dot the whole name
  // is kept.
  return form_file.substr(0, form_file.find('.', base)) + ".DAT";
}

}  // namespace bv
