#pragma once
// What the drawing passes work with: the tables loaded at start-up (read-only
// while drawing), the canvas they draw on, and how a drawing ends.
#include <functional>
#include <optional>

#include "common/char_tables.h"
#include "common/driver.h"
#include "common/form_model.h"
#include "host/graphics_screen.h"
#include "preview/page_geometry.h"

namespace bv::preview {

// The character lists of the print program, and the preview's own text
// filter: it starts from the identity (247 stays 247) and blanks the graphic
// characters, so the text pass does not draw them again.
struct PreviewTables {
  CharTables lists;
  Table text_filter{};
};
PreviewTables build_preview_tables();
// The tables for a driver: those above with the box and national tables the
// driver selects. Nothing for an undefined national table type.
std::optional<PreviewTables> preview_tables_for(const Driver& driver);

// What start-up loaded, const from then on: the driver and the tables it
// selected, the form and its extent.
struct Loaded {
  Driver driver;
  PreviewTables tables;
  FormModel form;
  FormExtent extent;
};

// Colours of the default palette.
enum Colour : int { kBlack = 0, kLightGrey = 7, kBrightWhite = 15 };

// How a drawing (a pass, a picture, the whole page) ended: everything was
// drawn, or the abort key stopped it at a poll, the page left as far as it
// was drawn.
enum class DrawingOutcome { Complete, Aborted };

// The screen the passes draw on, the page geometry they place by, and the
// abort poll they call once per grid row, window entry and picture row.
struct Canvas {
  host::GraphicsScreen& screen;
  const PageGeometry& page;
  // Reads the keyboard without waiting; true when the abort key (Esc) was
  // pressed, and the drawing then stops at once.
  std::function<bool()> poll_abort;
};

// The outline of a character box width wide and height high standing on
// (x, y).
void draw_character_box(Canvas& canvas, int x, int y, int width, int height);
// Box width and height of a character code in a font, in pixels: a dot width
// w is w x cw / 30 pixels, a line height h is h x ch x 0.9 / 50; lower-case
// letters are two thirds as high.
int box_width(const Canvas& canvas, const Driver& driver, int font, std::uint8_t code);
int box_height(const Canvas& canvas, const Driver& driver, int font, std::uint8_t code);

}  // namespace bv::preview
