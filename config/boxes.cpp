/*
 * Builds the configuration program's boxes as ready lines of text, each with the screen position
 * of its top left corner. titled_box stacks an outer frame, a framed title and the choices, taking
 * the width from the title alone. Each public function makes its box at the first call and hands
 * out the same one afterwards.
 */
#include "config/boxes.h"

#include "common/char_classes.h"

namespace bv::config {

namespace {

constexpr char kTopLeft = static_cast<char>(cp437::kSingleTopLeft);
constexpr char kTopRight = static_cast<char>(cp437::kSingleTopRight);
constexpr char kBottomLeft = static_cast<char>(cp437::kSingleBottomLeft);
constexpr char kBottomRight = static_cast<char>(cp437::kSingleBottomRight);
constexpr char kHorizontal = static_cast<char>(cp437::kSingleHorizontal);
constexpr char kVertical = static_cast<char>(cp437::kSingleVertical);

// inner counts the cells between the corners, so the finished line is two longer.
Bytes top(std::size_t inner) { return kTopLeft + Bytes(inner, kHorizontal) + kTopRight; }
Bytes bottom(std::size_t inner) { return kBottomLeft + Bytes(inner, kHorizontal) + kBottomRight; }
Bytes side(const Bytes& inner) { return kVertical + inner + kVertical; }

// The title sits in its own frame, two blanks in from the outer one; each
// choice line is padded to the width of the box.
Box titled_box(int row, int column, const Bytes& title, const std::vector<Bytes>& choices) {
  // The title needs two cells for its own frame and two blanks on either side. The menu's title of
  // 26 characters gives 32 inside and 34 with the outer frame.
  const std::size_t inner = title.size() + 6;
  Box box{row, column, {}};
  box.lines.push_back(top(inner));
  box.lines.push_back(side("  " + top(title.size()) + "  "));
  box.lines.push_back(side("  " + side(title) + "  "));
  box.lines.push_back(side("  " + bottom(title.size()) + "  "));
  for (const Bytes& choice : choices) box.lines.push_back(side(fit(choice, inner)));
  box.lines.push_back(bottom(inner));
  return box;
}

}  // namespace

const Box& menu_box() {
  // Being static, the box outlives the call, which the returned reference relies on.
  static const Box box =
      titled_box(1, 1, " Brevano II Configuration ",
                 {"    1 - screen type", "    2 - screen colors", "    3 - data directory", "    4 - printer port",
                  "    5 - printer type", "    6 - printer carriage width", "  Esc - return to drawing pad"});
  return box;
}

const Box& screen_type_box() {
  static const Box box =
      titled_box(8, 15, "     Screen Type      ",
                 {"    1 - TTL Monochrome", "    2 - CGA Black & White", "    3 - CGA Gray Scale", "    4 - Color"});
  return box;
}

// The order of these choices must match kWidths in the carriage width dialog, where key 3 picks
// 132.
const Box& carriage_width_box() {
  static const Box box = titled_box(8, 15, "   Printer Carriage Width    ",
                                    {"    1 -  79 columns ( 7.9 in.)", "    2 -  80 columns ( 8.0 in.)",
                                     "    3 - 132 columns (13.2 in.)", "    4 - 170 columns (17.0 in.)"});
  return box;
}

}  // namespace bv::config
