#pragma once
// The in-memory form: fixed tables that live for the whole run. Grid rows and
// columns and fields count from 1, text windows from 0.
#include <array>
#include <cstdint>

#include "common/bytes.h"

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

struct Field {
  std::array<int, 8> attr{};  // attributes 1..7 (index 0 unused): row, column, flags, kind, sub-kind, lines, width
  std::array<Bytes, 4> text;  // texts 1..3 (index 0 unused)
  int row() const { return attr[1]; }
  int column() const { return attr[2]; }
  int flags() const { return attr[3]; }
  int kind() const { return attr[4]; }
  int sub_kind() const { return attr[5]; }
  int lines() const { return attr[6]; }
  int width() const { return attr[7]; }
};

class FormModel {
 public:
  FormModel() { clear_grid(); }

  // Grid row r (1..102), exactly 170 bytes.
  Bytes& row(int r) { return grid_.at(static_cast<std::size_t>(r - 1)); }
  const Bytes& row(int r) const { return grid_.at(static_cast<std::size_t>(r - 1)); }
  void clear_grid() { grid_.fill(Bytes(kGridColumns, ' ')); }
  void set_row(int r, const Bytes& bytes) { row(r) = fit(bytes, kGridColumns); }

  Window& window(int e) { return windows_.at(static_cast<std::size_t>(e)); }
  const Window& window(int e) const { return windows_.at(static_cast<std::size_t>(e)); }
  Field& field(int i) { return fields_.at(static_cast<std::size_t>(i - 1)); }
  const Field& field(int i) const { return fields_.at(static_cast<std::size_t>(i - 1)); }
  Bytes& value(int i) { return values_.at(static_cast<std::size_t>(i)); }
  const Bytes& value(int i) const { return values_.at(static_cast<std::size_t>(i)); }

  // The highest field number whose kind is non-zero; 0 when there is none.
  int compute_field_count() const {
    for (int i = kFieldCount; i >= 1; --i)
      if (field(i).kind() != 0) return i;
    return 0;
  }

  int field_count = 0;
  bool fields_only = false;
  int settings_item2 = 0;  // raw item 2 of the form-settings file
  Bytes file_name;         // the form's file name as currently derived

 private:
  std::array<Bytes, kGridRows> grid_;
  std::array<Window, kWindowCount> windows_;
  std::array<Field, kFieldCount> fields_;
  std::array<Bytes, kFieldCount + 1> values_;
};

}  // namespace bv
