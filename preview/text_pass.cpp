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
bool empty_text(const Bytes& t) { return t.find_first_not_of(Bytes(" ") + '\0') == Bytes::npos; }

// Draws positions from..last of the row text in font k from (x, y). A run
// after marker 15 has the metrics of font 1; after marker 240 (the soft font
// on paper) every character is a wide, double-high box.
void draw_run(const Loaded& loaded, Canvas& canvas, const Bytes& text, long from, long last, int k, int x, int y) {
  const Driver& d = loaded.driver;
  const int metrics_font = k == kSecondAttributeMarker ? 1 : k;
  for (long q = from; q <= last; ++q) {
    const std::uint8_t t = at(text, q);
    int bw = 0, bh = 0;
    if (k == kSoftFontMarker) {
      bw = px(canvas.page.cell_width * kWideBoxCells);
      bh = px(canvas.page.cell_height * kWideBoxRows);
    } else {
      bw = box_width(canvas, d, metrics_font, t);
      bh = box_height(canvas, d, metrics_font, t);
    }
    if (t != cp437::kBlank) draw_character_box(canvas, x, y, bw, bh);
    x += bw;
  }
}

}  // namespace

void draw_text_row(const Loaded& loaded, Canvas& canvas, int n) {
  const PageGeometry& page = canvas.page;
  const CharTables& lists = loaded.tables.lists;
  const Bytes& grid = loaded.form.row(n);
  Bytes text = grid.substr(0, static_cast<std::size_t>(page.columns));
  translate(text, loaded.tables.text_filter);
  if (empty_text(text)) return;
  const int y = page.y(n);
  for (TextRun run = find_run(lists, text, grid, page.columns, 1); run.first != 0;
       run = find_run(lists, text, grid, page.columns, run.last + 1)) {
    const std::uint8_t first = at(text, run.first);
    const bool marked = lists.in_marker_list(first);
    const int k = marked ? first : kDefaultAttribute;
    // Marker 15 raises the baseline by half a cell for its run.
    const int raise = k == kSecondAttributeMarker ? px(page.cell_height / 2) : 0;
    draw_run(loaded, canvas, text, marked ? run.first + 1 : run.first, run.last, k, page.x(static_cast<int>(run.first)),
             y - raise);
  }
}

void text_pass(const Loaded& loaded, Canvas& canvas) {
  for (int n = 1; n <= canvas.page.lines && n <= kGridRows; ++n) {
    if (all_blank(loaded.form.row(n))) continue;
    draw_text_row(loaded, canvas, n);
    canvas.poll_abort();
  }
}

}  // namespace bv::preview
