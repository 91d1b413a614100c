#include "common/form_files.h"

#include <algorithm>

#include "common/form_codes.h"
#include "common/machine_routines.h"

namespace bv {

namespace {

constexpr std::uintmax_t kNarrowFormLimit = 7901;  // a 79-byte form is shorter than this

std::int16_t le16(const Bytes& rec, std::size_t offset) {
  auto lo = static_cast<unsigned>(static_cast<unsigned char>(rec[offset]));
  auto hi = static_cast<unsigned>(static_cast<unsigned char>(rec[offset + 1]));
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

Bytes put_le16(std::int16_t value) {
  const auto v = static_cast<std::uint16_t>(value);
  return Bytes{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

Bytes without_trailing_blanks(const Bytes& text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}

Bytes text_field(const Bytes& record, const RecordField& field) { return record.substr(field.offset, field.width); }

Bytes padded(const Bytes& record, std::size_t size) {
  Bytes r = record.substr(0, size);
  r.resize(size, '\0');
  return r;
}

// The part of a DOS or host path after its last separator.
std::size_t last_component_start(const Bytes& name) {
  std::size_t sep = name.find_last_of(":\\/");
  return sep == Bytes::npos ? 0 : sep + 1;
}

}  // namespace

std::uintmax_t rounded_record_count(std::uintmax_t length, std::size_t record_size) {
  if (record_size == 0) return 0;
  std::uintmax_t q = length / record_size;
  std::uintmax_t twice_rest = 2 * (length % record_size);
  if (twice_rest > record_size || (twice_rest == record_size && q % 2 == 1)) ++q;
  return q;
}

int form_rows(std::uintmax_t length, std::size_t record_width) {
  return static_cast<int>(std::min<std::uintmax_t>(rounded_record_count(length, record_width), kGridRows));
}

FormGeometry form_geometry(std::uintmax_t length) {
  FormGeometry g;
  if (length < kNarrowFormLimit && length % kNarrowRecord == 0) g.record_width = kNarrowRecord;
  g.rows = form_rows(length, g.record_width);
  return g;
}

Bytes record_at(const Bytes& file, std::uintmax_t r, std::size_t record_size) {
  if (r < 1 || record_size == 0) return {};
  std::uintmax_t start = (r - 1) * record_size;
  if (start / record_size != r - 1 || start >= file.size()) return {};
  return file.substr(static_cast<std::size_t>(start), record_size);
}

Window decode_window_record(const Bytes& record) {
  const Bytes rec = padded(record, kWindowRecordSize);
  Window w;
  w.row = le16(rec, window_layout::kRow.offset);
  w.column = le16(rec, window_layout::kColumn.offset);
  w.type = le16(rec, window_layout::kType.offset);
  w.text = without_trailing_blanks(text_field(rec, window_layout::kText));
  return w;
}

Window parse_window_record(const Bytes& record) {
  Window w = decode_window_record(record);
  w.text = trimmed_right(w.text);
  return w;
}

Field decode_field_record(const Bytes& record) {
  const Bytes rec = padded(record, kFieldRecordSize);
  Field f;
  auto attribute = [&](std::size_t a) {
    return static_cast<int>(static_cast<unsigned char>(rec[field_layout::kAttributes.element(a - 1)]));
  };
  f.row = attribute(1);
  f.column = attribute(2);
  f.flags = attribute(3);
  f.kind = attribute(4);
  f.sub_kind = attribute(5);
  f.lines = attribute(6);
  f.width = attribute(7);
  f.text1 = without_trailing_blanks(text_field(rec, field_layout::kText1));
  f.text2 = without_trailing_blanks(text_field(rec, field_layout::kText2));
  f.text3 = without_trailing_blanks(text_field(rec, field_layout::kText3));
  return f;
}

Field parse_field_record(const Bytes& record) {
  Field f = decode_field_record(record);
  f.text1 = trimmed_right(f.text1);
  f.text2 = trimmed_right(f.text2);
  f.text3 = trimmed_right(f.text3);
  if (f.lines == 0 || f.width == 0) f.kind = kNoField;
  return f;
}

Bytes window_record(const Window& w) {
  Bytes rec = put_le16(w.row) + put_le16(w.column) + put_le16(w.type);
  return rec + fit(w.text, window_layout::kText.width);
}

Bytes field_record(const Field& f) {
  Bytes rec;
  for (int a : f.attributes()) rec += static_cast<char>(static_cast<unsigned char>(a & 0xFF));
  return rec + fit(f.text1, field_layout::kText1.width) + fit(f.text2, field_layout::kText2.width) +
         fit(f.text3, field_layout::kText3.width);
}

Bytes form_file_bytes(const std::vector<Bytes>& rows, std::size_t record_width) {
  Bytes file;
  for (const Bytes& r : rows) file += fit(r, record_width);
  return file;
}

bool window_anchored(const FormModel& form, const Window& w) {
  if (w.row < 1 || w.row > kGridRows || w.column < 1 || w.column > kGridColumns) return false;
  return at(form.row(w.row), w.column) == kWindowAnchor;
}

void drop_unanchored_windows(FormModel& form, int entries) {
  for (int e = 0; e < std::min(entries, kWindowCount); ++e)
    if (!window_anchored(form, form.window(e))) form.window(e) = Window{};
}

std::vector<Bytes> plain_text_lines(const Bytes& file) {
  std::vector<Bytes> lines;
  MemorySource in(file);
  while (lines.size() < static_cast<std::size_t>(kGridRows)) {
    std::optional<Bytes> line = read_form_line(in);
    if (!line) break;
    lines.push_back(std::move(*line));
  }
  return lines;
}

void read_grid(FormModel& form, const Bytes& file, std::size_t record_width, int rows) {
  form.clear_grid();
  for (int r = 1; r <= std::min(rows, kGridRows); ++r)
    form.set_row(r, record_at(file, static_cast<std::uintmax_t>(r), record_width));
}

void read_windows(FormModel& form, const Bytes& file, std::uintmax_t entries) {
  const auto n = static_cast<int>(std::min<std::uintmax_t>(entries, kWindowCount));
  for (int e = 0; e < n; ++e)
    form.window(e) = parse_window_record(record_at(file, static_cast<std::uintmax_t>(e) + 1, kWindowRecordSize));
}

void read_fields(FormModel& form, const Bytes& file) {
  const auto n =
      static_cast<int>(std::min<std::uintmax_t>(rounded_record_count(file.size(), kFieldRecordSize), kFieldCount));
  for (int i = 1; i <= n; ++i)
    form.field(i) = parse_field_record(record_at(file, static_cast<std::uintmax_t>(i), kFieldRecordSize));
}

Bytes form_file_name(const Bytes& form_name) {
  if (form_name.find('.', last_component_start(form_name)) != Bytes::npos) return form_name;
  return form_name + ".FRM";
}

bool is_record_form(const Bytes& file_name) {
  return file_name.find(".FRM", last_component_start(file_name)) != Bytes::npos;
}

Bytes companion_name(const Bytes& form_file, char last) {
  if (form_file.empty()) return form_file;
  Bytes name = form_file;
  name.back() = last;
  return name;
}

Bytes data_file_name(const Bytes& form_file) {
  const std::size_t base = last_component_start(form_file);
  return form_file.substr(0, form_file.find('.', base)) + ".DAT";
}

}  // namespace bv
