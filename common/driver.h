#pragma once
// The printer driver: one 2048-byte record per printer model with its
// description, printer kind, sixteen control pairs, six width tables and line
// heights, national and box table types and the mark string.
#include <array>
#include <cstdint>

#include "common/bytes.h"

namespace bv {

inline constexpr std::size_t kDriverRecordSize = 2048;

class Driver {
 public:
  // Fills the driver from the file's bytes (a short file counts as padded with 00h).
  static Driver from_bytes(const Bytes& bytes);

  const Bytes& pair_start(int k) const { return start_.at(static_cast<std::size_t>(k)); }
  const Bytes& pair_end(int k) const { return end_.at(static_cast<std::size_t>(k)); }
  // Width of code c in font 1..6 in 1/300 inch; code 0 and codes above 175 have width 0.
  int char_width(int font, int code) const;
  int line_height(int font) const;  // fonts 1..6
  int printer_kind() const { return kind_; }
  const Bytes& driver_description() const { return description_; }  // 50 bytes
  int national_type() const { return national_type_; }
  const Bytes& custom_national_table() const { return custom_national_; }  // 48 bytes
  int box_type() const { return box_type_; }
  int mark_pair() const { return mark_pair_; }
  const Bytes& mark_string() const { return mark_string_; }  // 9 bytes, untrimmed
  const Bytes& font_string(int f) const { return font_strings_.at(static_cast<std::size_t>(f - 1)); }

 private:
  Bytes description_;
  int kind_ = 0;
  std::array<Bytes, 6> font_strings_;
  std::array<int, 6> line_heights_{};
  std::array<Bytes, 16> start_;
  std::array<Bytes, 16> end_;
  std::array<Bytes, 6> widths_;  // 176 bytes each: a leading 00h, then codes 1..175
  int national_type_ = 0;
  Bytes custom_national_;
  int box_type_ = 0;
  int mark_pair_ = 0;
  Bytes mark_string_;
};

}  // namespace bv
