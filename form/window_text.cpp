#include "form/window_text.h"

#include "common/form_files.h"
#include "form/file_text.h"
#include "form/readable_bytes.h"
#include "form/table_runs.h"

namespace bv::form {

namespace {

bool is_empty(const Window& w) { return w.type == 0 && w.row == 0 && w.column == 0 && w.text.empty(); }

namespace layout = window_layout;

std::string key_of(const RecordField& field) { return std::string(field.name); }

std::string window_line(int e, const Window& w, const FormModel& grid) {
  std::string line = "window " + std::to_string(e) + " = " + key_of(layout::kRow) + " " + std::to_string(w.row) + ", " +
                     key_of(layout::kColumn) + " " + std::to_string(w.column) + ", " + key_of(layout::kType) + " " +
                     std::to_string(w.type);
  if (!w.text.empty()) line += ", " + key_of(layout::kText) + " " + quoted(w.text, Place::WindowText);
  if (w.type != 0 && !window_anchored(grid, w)) line += "  (no anchor cell there: bvprint drops it)";
  return line + "\n";
}

}  // namespace

std::string show_windows(const Bytes& file, const FormModel& grid) {
  return show_table(file, kWindowRecordSize, decode_window_record, 0, kWindowCount, "window", "windows", is_empty,
                    [&](int e, const Window& w) { return window_line(e, w, grid); });
}

Bytes build_windows(const std::vector<SourceLine>& lines) {
  return build_table(lines, 0, "window", "windows", window_record(Window{}), [](const Statement& s) {
    KeyedItems items(s);
    Window w;
    w.row = static_cast<std::int16_t>(items.number(key_of(layout::kRow), -32768, 32767));
    w.column = static_cast<std::int16_t>(items.number(key_of(layout::kColumn), -32768, 32767));
    w.type = static_cast<std::int16_t>(items.number(key_of(layout::kType), -32768, 32767));
    w.text = items.string(key_of(layout::kText), layout::kText.width);
    items.finish();
    return window_record(w);
  });
}

}  // namespace bv::form
