#pragma once
// Pages compared by their ink, for pages drawn by two different programs
// from one job (bvrender from a printer stream, Ghostscript from the job
// itself): each page is averaged over small blocks (so that a dither and a
// flat grey of the same darkness agree), and the overlap of two pages is
// the ink they share over the ink either has. A shift tells where the best
// overlap lies, for a page that is out of place.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/png_file.h"

namespace bvtest {

struct InkMap {
  int width = 0;  // blocks
  int height = 0;
  std::vector<double> ink;  // 0 paper to 1 black, row after row
  double total() const;
};

// A grey page (8 bits, 0 black) as its ink, in blocks of `block` pixels.
InkMap ink_of(const host::GreyImage& page, int block);
// A PNG page or a binary PGM (P5) file; nothing when it cannot be read.
std::optional<host::GreyImage> read_grey_page(const std::filesystem::path& path);

// The ink both have over the ink either has, with `drawn` moved by
// (dx, dy) blocks; 1 for two blank pages.
double ink_overlap(const InkMap& reference, const InkMap& drawn, int dx = 0, int dy = 0);
// The share of the reference's ink that `drawn` has too.
double ink_cover(const InkMap& reference, const InkMap& drawn);

struct Shift {
  int dx = 0;
  int dy = 0;
  double overlap = 0;
};
// The move of `drawn` within `reach` blocks that overlaps best.
Shift best_shift(const InkMap& reference, const InkMap& drawn, int reach);

}  // namespace bvtest
