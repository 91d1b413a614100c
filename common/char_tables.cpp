// Building the filters, lists and the driver's box and national tables.
#include "common/char_tables.h"

#include <cstddef>
#include <initializer_list>

#include "common/char_classes.h"
#include "common/form_codes.h"
#include "common/private/char_table_data.h"

namespace bv {
namespace {

namespace data = char_table_data;

// Both ends belong to the range: 176 to 219 sets 44 entries.
void set_range(Table& table, int first, int last, std::uint8_t value) {
  for (int code = first; code <= last; ++code) table[static_cast<std::size_t>(code)] = value;
}
void set_codes(Table& table, std::initializer_list<int> codes, std::uint8_t value) {
  for (int code : codes) table[static_cast<std::size_t>(code)] = value;
}

void append_range(Bytes& list, int first, int last) {
  for (int c = first; c <= last; ++c) list += static_cast<char>(c);
}

// Only the codes the row covers are overwritten, so the double quote for 247 and the blank for the
// window anchor, set before, stay in force.
void write_national(Table& table, const data::NationalRow& row) {
  for (std::size_t i = 0; i < row.size(); ++i) table[data::kFirstNational + i] = row[i];
}

// The driver's custom table is 48 bytes; a short one counts as padded with 00h.
data::NationalRow custom_row(const Bytes& custom) {
  data::NationalRow row{};
  for (std::size_t i = 0; i < row.size() && i < custom.size(); ++i) row[i] = static_cast<std::uint8_t>(custom[i]);
  return row;
}

// The filter is copied as it stands at the call. Codes outside box_codes keep its entries, and a
// later change to the filter does not reach the box table.
Table make_box_table(const Table& graphics_filter, const data::BoxRow& substitutes) {
  Table box = graphics_filter;
  for (std::size_t i = 0; i < data::box_codes.size(); ++i) box[data::box_codes[i]] = substitutes[i];
  return box;
}

// Any other type gives no table, which is a normal result and not an error.
std::optional<Table> select_box_table(const Table& graphics_filter, int box_type) {
  switch (box_type) {
    case 2: return make_box_table(graphics_filter, data::box_type2);
    case 3: return make_box_table(graphics_filter, data::box_type3);
    case 4: {
      // The soft font holds the arrow of code 16 at 22h, in place of the list's
      // leading blank.
      data::BoxRow row = data::box_type4;
      row[0] = 0x22;
      return make_box_table(graphics_filter, row);
    }
    default: return std::nullopt;
  }
}

}  // namespace

// Field values keep a double quote as 247 (the list format cannot hold one),
// so every table turns 247 back into 34.
Table base_table() {
  Table table{};
  for (std::size_t code = 0; code < table.size(); ++code) table[code] = static_cast<std::uint8_t>(code);
  table[kQuoteStandIn] = '"';
  return table;
}

// The cast matters for codes above 127: where char is signed they are negative, and the list holds
// them in that same form.
bool CharTables::in_graphics_list(std::uint8_t code) const {
  return graphics_list.find(static_cast<char>(code)) != Bytes::npos;
}
bool CharTables::in_marker_list(std::uint8_t code) const {
  return marker_list.find(static_cast<char>(code)) != Bytes::npos;
}
bool CharTables::in_text_list(std::uint8_t code) const {
  return text_list.find(static_cast<char>(code)) != Bytes::npos;
}

// The base table must come first, since both filters and both national tables start as copies of
// it. Run this before select_tables, which reads base and graphics_filter.
CharTables build_filters() {
  CharTables tables;
  tables.base = base_table();

  // The text part of a row keeps the text and its attribute markers and loses
  // bullets, arrows, box lines and shading.
  tables.text_filter = tables.base;
  // Unwanted codes turn into blanks and are not removed, so what remains keeps its column in the
  // row.
  set_codes(tables.text_filter, {7, 9, 16, 17, 18, 24, 25, 26, 27, 29, 30, 31, 127, 249, 251, 254}, cp437::kBlank);
  set_range(tables.text_filter, 176, 219, cp437::kBlank);

  // The graphics part loses the attribute markers and all text.
  tables.graphics_filter = tables.base;
  set_range(tables.graphics_filter, 1, 6, cp437::kBlank);
  set_codes(tables.graphics_filter, {15, 240, 249}, cp437::kBlank);
  set_range(tables.graphics_filter, 33, 175, cp437::kBlank);

  // These codes fit a signed char, so they can stand in braces; 251 and 254 would not, and are
  // appended with a cast. The list follows the codes blanked in the text filter, except 127 and
  // 249.
  tables.graphics_list = Bytes{7, 9, 16, 17, 18, 24, 25, 26, 27, 29, 30, 31};
  append_range(tables.graphics_list, 176, 219);
  tables.graphics_list += static_cast<char>(251);
  tables.graphics_list += static_cast<char>(254);

  tables.marker_list = Bytes(kMarkers);

  // The gaps are deliberate bounds: the blank (32) and 127 do not count as text.
  append_range(tables.text_list, 33, 126);
  append_range(tables.text_list, 128, 175);

  tables.national = tables.base;
  tables.national[kWindowAnchor] = cp437::kBlank;
  tables.second_national = tables.base;
  tables.compose = false;
  tables.box.reset();
  return tables;
}

// Every table that depends on the driver is rebuilt from base and graphics_filter, so nothing of
// an earlier selection remains. For an undefined type the box table and national_type are already
// changed when false is returned. custom_national is read for type 5 only.
bool select_tables(CharTables& tables, int box_type, int national_type, const Bytes& custom_national) {
  tables.box = select_box_table(tables.graphics_filter, box_type);

  tables.national_type = national_type;
  tables.national = tables.base;
  tables.national[kWindowAnchor] = cp437::kBlank;
  tables.second_national = tables.base;
  tables.compose = false;

  switch (national_type) {
    case 0: write_national(tables.national, data::national_type0); break;
    case 1: break;
    case 2: write_national(tables.national, data::national_type2); break;
    // With compose set, the translation sends the accent from the second table before the letter
    // from the first; a blank in the second table means no accent.
    case 3:
      write_national(tables.national, data::national_type3);
      write_national(tables.second_national, data::second_national_type3);
      tables.compose = true;
      break;
    case 4:
      write_national(tables.national, data::national_type4);
      write_national(tables.second_national, data::second_national_type4);
      tables.compose = true;
      break;
    case 5: write_national(tables.national, custom_row(custom_national)); break;
    case 6:
      write_national(tables.national, data::national_type6);
      tables.second_national[128] = data::second_national_type6_cedilla;
      tables.compose = true;
      break;
    // The table stays as it is here, because the character path handles type 7 with the literal
    // prefix instead.
    case 7: break;
    case 8: write_national(tables.national, data::national_type8); break;
    case 9: write_national(tables.national, data::national_type9); break;
    default: return false;
  }
  return true;
}

// Call it after build_filters, which would overwrite the change. A box table made earlier is not
// affected, while one made later copies the 9s wherever box_codes has no entry of its own.
void use_bullets_as_code9(CharTables& tables) { set_codes(tables.graphics_filter, {7, 251, 254}, 9); }

}  // namespace bv
