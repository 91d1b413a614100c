#pragma once
// What the drawing passes work with: the tables loaded at start-up (read-only
// while drawing) and the canvas they draw on.
#include <functional>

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

struct Loaded {
  Driver driver;
  PreviewTables tables;
  Bytes file_name;  // the form's file name as derived
  FormModel form;
  FormExtent extent;
};

// Colours of the default palette.
enum Colour : int { kBlack = 0, kLightGrey = 7, kBrightWhite = 15 };

struct Canvas {
  host::GraphicsScreen& screen;
  const PageGeometry& page;
  // Reads the keyboard without waiting; Esc ends the program there.
  std::function<void()> poll_abort;
};

// The outline of a character box bw wide and bh high standing on (x, y).
void draw_character_box(Canvas& canvas, int x, int y, int bw, int bh);
// Box width and height of code t in a font, in pixels: a dot width w is
// w x cw / 30 pixels, a line height h is h x ch x 0.9 / 50; lower-case
// letters are two thirds as high.
int box_width(const Canvas& canvas, const Driver& driver, int font, std::uint8_t t);
int box_height(const Canvas& canvas, const Driver& driver, int font, std::uint8_t t);

}  // namespace bv::preview
