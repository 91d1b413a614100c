#pragma once
// A fixed-length record described once, as a table of its fields: where each
// starts, how wide one element of it is, how many elements follow one
// another, and its name. The reader cuts a record by the table, the writer
// puts it together by the same table, and bvform names the fields after it.
#include <array>
#include <cstddef>
#include <string_view>

namespace bv {

struct RecordField {
  std::size_t offset = 0;
  std::size_t width = 0;  // of one element
  std::size_t count = 1;  // elements, one after the other
  std::string_view name;

  // Where an element (counted from 0) starts.
  constexpr std::size_t element(std::size_t index) const { return offset + index * width; }
  constexpr std::size_t end() const { return offset + count * width; }
};

// The fields cover the record from its first byte to its last, in order,
// without a gap or an overlap.
template <std::size_t N>
constexpr bool tiles(const std::array<RecordField, N>& layout, std::size_t record_size) {
  std::size_t next = 0;
  for (const RecordField& field : layout) {
    if (field.offset != next || field.width == 0 || field.count == 0) return false;
    next = field.end();
  }
  return next == record_size;
}

}  // namespace bv
