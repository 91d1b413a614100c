#pragma once
// The records of the form file set as pure functions of their bytes, shared
// by the print program's and the preview's loaders. The loaders do the file
// access (and the print program's error trap around each read); everything
// here only looks at bytes, so whatever a file holds, nothing is read or
// written outside the form model's tables.
//
// Form file: one record per grid row, 170 bytes, or 79 bytes when the file is
// shorter than 7901 bytes and an exact multiple of 79.
// Text-window file: 186-byte records: row, column and type as signed 16-bit
// little-endian integers, then 180 bytes of text.
// Field-definition file: 127-byte records: attributes 1..7 as single bytes,
// then texts of 25, 25 and 70 bytes.
// Texts are blank-padded; a text loses its trailing bytes of value 32 or less.
#include <cstdint>
#include <optional>
#include <vector>

#include "common/bytes.h"
#include "common/form_model.h"
#include "common/list_format.h"
#include "common/record_layout.h"

namespace bv {

inline constexpr std::size_t kWideRecord = 170;
inline constexpr std::size_t kNarrowRecord = 79;
inline constexpr std::size_t kWindowRecordSize = 186;
inline constexpr std::size_t kFieldRecordSize = 127;

// The two record files field by field; the names are those bvform's readable
// form sets use.
namespace window_layout {
inline constexpr RecordField kRow{0, 2, 1, "row"};
inline constexpr RecordField kColumn{2, 2, 1, "column"};
inline constexpr RecordField kType{4, 2, 1, "type"};
inline constexpr RecordField kText{6, 180, 1, "text"};
inline constexpr std::array<RecordField, 4> kFields = {kRow, kColumn, kType, kText};
static_assert(tiles(kFields, kWindowRecordSize));
}  // namespace window_layout

namespace field_layout {
// Row, column, flags, kind, sub-kind, lines, width.
inline constexpr RecordField kAttributes{0, 1, 7, "attributes"};
inline constexpr RecordField kText1{7, 25, 1, "text 1"};
inline constexpr RecordField kText2{32, 25, 1, "text 2"};
inline constexpr RecordField kText3{57, 70, 1, "text 3"};  // a counter's next value
inline constexpr std::array<RecordField, 4> kFields = {kAttributes, kText1, kText2, kText3};
static_assert(tiles(kFields, kFieldRecordSize));
}  // namespace field_layout

// length / record_size, taken to the nearest whole number with halves to the
// even neighbour. Integer arithmetic, so any file length is exact.
std::uintmax_t rounded_record_count(std::uintmax_t length, std::size_t record_size);

struct FormGeometry {
  std::size_t record_width = kWideRecord;
  int rows = 0;  // 0..102
};
// The print program's rule: 79-byte rows for a short file that is an exact
// multiple of 79, else 170-byte rows.
FormGeometry form_geometry(std::uintmax_t length);
// Rows of a form file read with the given record width, at most 102.
int form_rows(std::uintmax_t length, std::size_t record_width);

// Record r (from 1) of a file held in memory, as far as the file holds it
// (short or empty past the end), like a record read from disk.
Bytes record_at(const Bytes& file, std::uintmax_t number, std::size_t record_size);

// A short record counts as padded with 00h: its missing integers are 0.
Window parse_window_record(const Bytes& record);
// Attributes are the byte values; a field of 0 lines or 0 width gets kind 0,
// which disables it.
Field parse_field_record(const Bytes& record);

// The records exactly as stored, for tools that show and rewrite them: texts
// lose their trailing blanks only, and a field keeps its kind whatever its
// size. The parse functions above are these followed by the loader's rules.
Window decode_window_record(const Bytes& record);
Field decode_field_record(const Bytes& record);

// Writers: each record blank-padded to its size, texts cut to their widths, so
// that decoding the record gives back what was written.
Bytes window_record(const Window& window);  // 186 bytes
Bytes field_record(const Field& field);     // 127 bytes; attributes as their low bytes
// A form file of the given record width: each row cut or blank-padded to it.
Bytes form_file_bytes(const std::vector<Bytes>& rows, std::size_t record_width);

// The cell at the window's row and column lies in the grid and holds the
// window anchor (127).
bool window_anchored(const FormModel& form, const Window& window);
// Clears each of entries 0..entries-1 whose anchor cell holds no anchor.
void drop_unanchored_windows(FormModel& form, int entries);

// One line of a plain-text form: the bytes up to CR LF, LF or CR, padded with
// blanks or cut to 170 (a longer line is consumed whole but not kept).
// Nothing when the source is at its end (1Ah ends it too).
template <class Source>
std::optional<Bytes> read_form_line(Source& input) {
  if (input.peek() < 0) return std::nullopt;
  Bytes line;
  for (int character = input.get(); character >= 0; character = input.get()) {
    if (character == '\n') break;
    if (character == '\r') {
      if (input.peek() == '\n') input.get();
      break;
    }
    if (line.size() < kGridColumns) line += static_cast<char>(character);
  }
  return fit(line, kGridColumns);
}
// The first 102 lines of a plain-text form held in memory.
std::vector<Bytes> plain_text_lines(const Bytes& file);

// Whole files held in memory into the model: grid rows 1..rows from records
// of the given width (all 102 rows blank first), window entries 0..entries-1
// and fields 1..n. Entries and fields beyond the tables are ignored.
void read_grid(FormModel& form, const Bytes& file, std::size_t record_width, int rows);
void read_windows(FormModel& form, const Bytes& file, std::uintmax_t entries);
void read_fields(FormModel& form, const Bytes& file);

// The form's file name: ".FRM" is appended when the name's last component
// has no "." ("PAY" -> "PAY.FRM", "..\FORMS\PAY" -> "..\FORMS\PAY.FRM").
Bytes form_file_name(const Bytes& form_name);
// A form file of records; any other name is a plain-text form.
bool is_record_form(const Bytes& file_name);

// The companion file's name: the form file's name with its last character
// replaced ("PAY.FRM" -> "PAY.FRX").
Bytes companion_name(const Bytes& form_file, char last);
// The data file's name: the extension of the last component replaced by
// ".DAT" ("PAY.FRM" -> "PAY.DAT"; a dot in a folder name is no extension).
Bytes data_file_name(const Bytes& form_file);

}  // namespace bv
