/*
 * Turns the text-window table into readable lines and back. Showing decodes the file's records and
 * writes one line per window through window_line; building reads the same keys from each statement
 * and encodes a Window again. Both directions take their key names from the window_layout fields,
 * so a line that is shown carries the words the builder looks up.
 */
#include "form/window_text.h"

#include "common/form_files.h"
#include "form/file_text.h"
#include "form/readable_bytes.h"
#include "form/table_runs.h"

namespace bv::form {

namespace {

// All four members must be at their defaults: an entry of type 0 that still has a row, column or
// text does not count as empty.
bool is_empty(const Window& window) {
  return window.type == 0 && window.row == 0 && window.column == 0 && window.text.empty();
}

namespace layout = window_layout;

std::string key_of(const RecordField& field) { return std::string(field.name); }

std::string window_line(int entry, const Window& window, const FormModel& grid) {
  std::string line = "window " + std::to_string(entry) + " = " + key_of(layout::kRow) + " " +
                     std::to_string(window.row) + ", " + key_of(layout::kColumn) + " " + std::to_string(window.column) +
                     ", " + key_of(layout::kType) + " " + std::to_string(window.type);
  if (!window.text.empty()) line += ", " + key_of(layout::kText) + " " + quoted(window.text, Place::WindowText);
  // Type 0 gets no note even when its position has no anchor cell.
  if (window.type != 0 && !window_anchored(grid, window)) line += "  (no anchor cell there: bvprint drops it)";
  return line + "\n";
}

}  // namespace

std::string show_windows(const Bytes& file, const FormModel& grid) {
  return show_table(file, kWindowRecordSize, decode_window_record, 0, kWindowCount, "window", "windows", is_empty,
                    [&](int entry, const Window& window) { return window_line(entry, window, grid); });
}

Bytes build_windows(const std::vector<SourceLine>& lines) {
  return build_table(lines, 0, "window", "windows", window_record(Window{}), [](const Statement& statement) {
    KeyedItems items(statement);
    Window window;
    // The limits are those of a 16-bit signed integer, so the cast cannot change a number that
    // lies within them.
    window.row = static_cast<std::int16_t>(items.number(key_of(layout::kRow), -32768, 32767));
    window.column = static_cast<std::int16_t>(items.number(key_of(layout::kColumn), -32768, 32767));
    window.type = static_cast<std::int16_t>(items.number(key_of(layout::kType), -32768, 32767));
    window.text = items.string(key_of(layout::kText), layout::kText.width);
    items.finish();
    return window_record(window);
  });
}

}  // namespace bv::form
