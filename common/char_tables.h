#pragma once
// Character classes and translation tables: the text and graphics filters
// that split a row, the box table that substitutes box characters, and the
// national tables for the accented letters 128..175. The translations that
// apply them are in char_translation.h.
#include <array>
#include <cstdint>
#include <optional>

#include "common/bytes.h"
#include "common/machine_routines.h"

namespace bv {

struct CharTables {
  Table base{};
  Table text_filter{};
  Table graphics_filter{};
  Bytes graphics_list;
  Bytes marker_list;
  Bytes text_list;
  Table national{};
  Table second_national{};
  bool compose = false;
  int national_type = 0;
  std::optional<Table> box;  // box table types 2, 3 and 4 only
  Bytes literal_prefix;      // end sequence of control pair 10

  bool in_graphics_list(std::uint8_t code) const;
  bool in_marker_list(std::uint8_t code) const;
  bool in_text_list(std::uint8_t code) const;
};

// Every byte to itself except 247, which becomes the double quote: the
// translation of field values and the start of every other table.
Table base_table();

// Base tables, filters and lists, built once at start-up before the driver is read.
CharTables build_filters();
// Box and national tables for the driver's types. False for an undefined
// national type (the caller stops the program).
bool select_tables(CharTables& tables, int box_type, int national_type, const Bytes& custom_national);
// Printer kinds 3 and 11 print every bullet as code 9: the graphics filter
// maps 7, 251 and 254 to 9 (a box table keeps its own entries).
void use_bullets_as_code9(CharTables& tables);

}  // namespace bv
