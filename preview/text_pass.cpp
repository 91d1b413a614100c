#include "preview/text_pass.h"

#include "common/char_classes.h"
#include "common/form_codes.h"
#include "common/machine_routines.h"
#include "preview/run_finder.h"

namespace bv::preview {

namespace {

constexpr double kWideBoxCells = 6.5217392;  // width of a box of marker 240, in cells
constexpr double kWideBoxRows = 2;

bool all_blank(const Bytes& row) { return row.find_first_not_of(' ') == Bytes::npos; }
bool empty_text(const Bytes& text) { return text.find_first_not_of(Bytes(" ") + '\0') == Bytes::npos; }

// Draws positions from..last of the row text in a font from (x, y). A run
// after marker 15 has the metrics of font 1; after marker 240 (the soft font
// on paper) every character is a wide, double-high box.
void draw_run(const Loaded& loaded, Canvas& canvas, const Bytes& text, long from, long last, int font, int x, int y) {
  const Driver& driver = loaded.driver;
  const int metrics_font = font == kSecondAttributeMarker ? 1 : font;
  for (long position = from; position <= last; ++position) {
    const std::uint8_t code = at(text, position);
    int width = 0, height = 0;
    if (font == kSoftFontMarker) {
      width = px(canvas.page.cell_width * kWideBoxCells);
      height = px(canvas.page.cell_height * kWideBoxRows);
    } else {
      width = box_width(canvas, driver, metrics_font, code);
      height = box_height(canvas, driver, metrics_font, code);
    }
    if (code != cp437::kBlank) draw_character_box(canvas, x, y, width, height);
    x += width;
  }
}

}  // namespace

void draw_text_row(const Loaded& loaded, Canvas& canvas, int row_number) {
  const PageGeometry& page = canvas.page;
  const CharTables& lists = loaded.tables.lists;
  const Bytes& grid = loaded.form.row(row_number);
  Bytes text = grid.substr(0, static_cast<std::size_t>(page.columns));
  translate(text, loaded.tables.text_filter);
  if (empty_text(text)) return;
  const int y = page.y(row_number);
  for (TextRun run = find_run(lists, text, grid, page.columns, 1); run.first != 0;
       run = find_run(lists, text, grid, page.columns, run.last + 1)) {
    const std::uint8_t first = at(text, run.first);
    const bool marked = lists.in_marker_list(first);
    const int font = marked ? first : kDefaultAttribute;
    // Marker 15 raises the baseline by half a cell for its run.
    const int raise = font == kSecondAttributeMarker ? px(page.cell_height / 2) : 0;
    draw_run(loaded, canvas, text, marked ? run.first + 1 : run.first, run.last, font,
             page.x(static_cast<int>(run.first)), y - raise);
  }
}

DrawingOutcome text_pass(const Loaded& loaded, Canvas& canvas) {
  for (int row_number = 1; row_number <= canvas.page.lines && row_number <= kGridRows; ++row_number) {
    if (all_blank(loaded.form.row(row_number))) continue;
    draw_text_row(loaded, canvas, row_number);
    if (canvas.poll_abort()) return DrawingOutcome::Aborted;
  }
  return DrawingOutcome::Complete;
}

}  // namespace bv::preview
