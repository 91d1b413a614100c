/*
 * Converts the records of a field-definition file to one line of named items per field and back.
 * The walk over the records and over the source lines is left to show_table and build_table; the
 * code here supplies what is particular to a field: the test for an empty one, the line's text and
 * the parsing of that line. The item names in field_line and build_fields must stay the same.
 */
#include "form/field_text.h"

#include "common/form_files.h"
#include "form/file_text.h"
#include "form/names.h"
#include "form/readable_bytes.h"
#include "form/table_runs.h"

namespace bv::form {

namespace {

// One attribute other than zero or one text is enough to make a field count as not empty.
bool is_empty(const Field& field) {
  return field.attributes() == std::array<int, 7>{} && field.text1.empty() && field.text2.empty() &&
         field.text3.empty();
}

// An empty note gives no parentheses at all.
std::string note(const std::string& text) { return text.empty() ? "" : " (" + text + ")"; }

std::string field_line(int i, const Field& f) {
  std::string line = "field " + std::to_string(i) + " = row " + std::to_string(f.row) + ", column " +
                     std::to_string(f.column) + ", flags " + std::to_string(f.flags) + note(field_flags_note(f.flags)) +
                     ", kind " + std::to_string(f.kind) + ", sub-kind " + std::to_string(f.sub_kind) +
                     note(field_kind_note(f)) + ", lines " + std::to_string(f.lines) + ", width " +
                     std::to_string(f.width);
  // The pairs refer to the texts without copying them, and the item names come from the layout,
  // where build_fields takes them too.
  const std::pair<const RecordField&, const Bytes&> texts[] = {
      {field_layout::kText1, f.text1}, {field_layout::kText2, f.text2}, {field_layout::kText3, f.text3}};
  for (const auto& [field, text] : texts)
    if (!text.empty()) line += ", " + std::string(field.name) + " " + quoted(text);
  // Only an enabled field gets this remark, since one that is disabled is off anyway.
  if (f.enabled() && (f.lines == 0 || f.width == 0)) line += "  (no lines or no width: the field is off)";
  return line + "\n";
}

}  // namespace

std::string show_fields(const Bytes& file) {
  return show_table(file, kFieldRecordSize, decode_field_record, 1, kFieldCount, "field", "fields", is_empty,
                    field_line);
}

Bytes build_fields(const std::vector<SourceLine>& lines) {
  return build_table(lines, 1, "field", "fields", field_record(Field{}), [](const Statement& statement) {
    KeyedItems items(statement);
    Field field;
    field.row = static_cast<int>(items.number("row", 0, 255));
    field.column = static_cast<int>(items.number("column", 0, 255));
    field.flags = static_cast<int>(items.number("flags", 0, 255));
    field.kind = static_cast<int>(items.number("kind", 0, 255));
    field.sub_kind = static_cast<int>(items.number("sub-kind", 0, 255));
    field.lines = static_cast<int>(items.number("lines", 0, 255));
    field.width = static_cast<int>(items.number("width", 0, 255));
    // field_line leaves out empty texts, so a line may hold none of the three.
    auto text = [&items](const RecordField& item) { return items.string(std::string(item.name), item.width); };
    field.text1 = text(field_layout::kText1);
    field.text2 = text(field_layout::kText2);
    field.text3 = text(field_layout::kText3);
    items.finish();
    return field_record(field);
  });
}

}  // namespace bv::form
