#pragma once
// The in-memory form: fixed tables that live for the whole run. Grid rows and
// columns and fields count from 1, text windows from 0.
#include <array>
#include <cstdint>

#include "common/bytes.h"
#include "common/form_codes.h"
#include "common/numbered_table.h"

namespace bv {

inline constexpr int kGridRows = 102;
inline constexpr int kGridColumns = 170;
inline constexpr int kWindowCount = 201;  // entries 0..200
inline constexpr int kFieldCount = 200;   // fields 1..200

struct Window {
  std::int16_t type = 0;  // 1..7 attribute and font; 0 = empty entry
  std::int16_t row = 0;
  std::int16_t column = 0;
  Bytes text;
};

// A data field as its definition record holds it: attributes 1..7 are the
// record's first seven bytes, then texts 1..3.
struct Field {
  // Flag bits of attribute 3.
  static constexpr int kPrinted = 0x01;
  static constexpr int kRightAligned = 0x04;
  static constexpr int kMarked = 0x08;  // laser printers print the driver's mark string instead

  int row = 0;     // grid row of the first cell
  int column = 0;  // grid column of the first cell
  int flags = 0;   // the flag bits as stored
  int kind = kNoField;
  int sub_kind = 0;
  int lines = 0;  // height in lines: the last row is row + lines - 1
  int width = 0;  // width in columns
  Bytes text1{};
  Bytes text2{};
  Bytes text3{};  // counter fields: the next counter value

  // Attributes 1..7 in record order.
  std::array<int, 7> attributes() const { return {row, column, flags, kind, sub_kind, lines, width}; }
  bool printed() const { return (flags & kPrinted) != 0; }
  bool right_aligned() const { return (flags & kRightAligned) != 0; }
  bool marked() const { return (flags & kMarked) != 0; }
  // A field of kind 0 is no field: it is not printed and not counted.
  bool enabled() const { return kind != kNoField; }
  // The fields the system fills itself.
  bool is(FieldKind system_kind) const { return kind == system_kind.kind && sub_kind == system_kind.sub_kind; }
  bool is_date() const { return is(kDateField); }
  bool is_time() const { return is(kTimeField); }
  bool is_counter() const { return is(kCounterField); }
};

class FormModel {
 public:
  FormModel() { clear_grid(); }

  // Grid row 1..102, exactly 170 bytes.
  Bytes& row(int number) {
    ++grid_revision_;
    return grid_.at(number);
  }
  const Bytes& row(int number) const { return grid_.at(number); }
  void clear_grid() {
    ++grid_revision_;
    grid_.fill(Bytes(kGridColumns, ' '));
  }
  // Moves on whenever a row may have been changed, so that what is made from
  // the grid can be kept while it stays the same.
  std::uint64_t grid_revision() const { return grid_revision_; }
  void set_row(int number, const Bytes& bytes) { row(number) = fit(bytes, kGridColumns); }

  // Window entries 0..200, fields 1..200; the value of field n is value(n).
  Window& window(int entry) { return windows_.at(entry); }
  const Window& window(int entry) const { return windows_.at(entry); }
  Field& field(int number) { return fields_.at(number); }
  const Field& field(int number) const { return fields_.at(number); }
  Bytes& value(int number) { return values_.at(number); }
  const Bytes& value(int number) const { return values_.at(number); }

  // The field count: the highest field number whose kind is non-zero, 0 when
  // there is none. Made from the fields whenever it is asked for, so it always
  // fits them.
  int field_count() const {
    for (int i = kFieldCount; i >= 1; --i)
      if (field(i).enabled()) return i;
    return 0;
  }

  bool fields_only = false;  // only the data fields are printed, without the grid

 private:
  std::uint64_t grid_revision_ = 0;
  OneBased<Bytes, kGridRows> grid_;
  NumberedTable<Window, kWindowCount, 0> windows_;
  OneBased<Field, kFieldCount> fields_;
  NumberedTable<Bytes, kFieldCount + 1, 0> values_;  // 201 values; value 0 belongs to no field
};

}  // namespace bv
