#pragma once
// What every printer language is told before it reads a stream: the paper
// in the tray, the fonts for proportional widths, and where its pages go.
#include <functional>
#include <string>

#include "render/page.h"
#include "render/paper.h"

namespace bv::render {

class FontLibrary;

// The ESC/P families differ in the units of their line spacing commands.
enum class DotMatrixModel : std::uint8_t {
  Epson9Pin,   // ESC 3 n in 1/216 inch, ESC A n in 1/72 inch
  Epson24Pin,  // ESC 3 n in 1/180 inch, ESC A n in 1/60 inch
  Ibm,         // ESC A n in 1/72 inch, taking effect at the next ESC 2
};

// Hands a printed sheet on; false when no more sheets are wanted (the page
// bound is reached, or a page could not be written): the printer then stops
// reading the stream.
using PageOutput = std::function<bool(const Page&)>;

// What a stream shows of the dot-matrix model it was made for, noted by the
// ESC/P printer as it reads (the auto-detection reads the stream's head so):
// the first command only a 24-pin printer has, and an IBM Proprinter's
// ESC A n taken at once by ESC 2; each with its place, empty when none came.
struct DotMatrixSigns {
  std::string twenty_four_pin;
  std::string ibm_spacing;
};

struct PrinterSetup {
  Paper paper = Paper::Letter;
  DotMatrixModel dot_matrix = DotMatrixModel::Epson9Pin;
  const FontLibrary* fonts = nullptr;  // none: proportional characters are half an em wide
  double top_margin = 0;               // dot-matrix and character printers: where the paper was set
  DotMatrixSigns* signs = nullptr;     // noted when given
};

}  // namespace bv::render
