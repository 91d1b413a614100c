/*
 * Reads a page image as grey pixels and measures how well the ink of two pages agrees. A page goes
 * from read_grey_page to ink_of, which shrinks it to a coarse map of ink per block; the
 * comparisons then work on two such maps, cell by cell. Both maps should come from the same block
 * size, since cells are matched by index alone.
 */
#include "tests/e2e/ink_compare.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "tests/support/png_reader.h"

namespace bvtest {

namespace {

// A binary PGM: "P5", width, height, the largest value, then the bytes.
std::optional<host::GreyImage> read_pgm(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 2 || bytes.compare(0, 2, "P5") != 0) return std::nullopt;
  std::size_t at = 2;
  int fields[3] = {0, 0, 0};
  for (int& field : fields) {
    // A comment is skipped up to its newline, which the next pass takes as white space.
    while (at < bytes.size() && (std::isspace(static_cast<unsigned char>(bytes[at])) || bytes[at] == '#')) {
      if (bytes[at] == '#')
        while (at < bytes.size() && bytes[at] != '\n') ++at;
      else
        ++at;
    }
    while (at < bytes.size() && std::isdigit(static_cast<unsigned char>(bytes[at]))) field = field * 10 + (bytes[at++] - '0');
  }
  // Exactly one byte parts the header from the pixels; skipping more could swallow pixels whose
  // value is that of a space or newline.
  ++at;
  host::GreyImage image;
  image.width = fields[0];
  image.height = fields[1];
  const std::size_t size = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  // A number missing from the header stays 0 and is refused here.
  if (fields[2] != 255 || image.width <= 0 || image.height <= 0 || bytes.size() < at + size) return std::nullopt;
  image.pixels.assign(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + size));
  return image;
}

}  // namespace

double InkMap::total() const {
  double sum = 0;
  for (double value : ink) sum += value;
  return sum;
}

std::optional<host::GreyImage> read_grey_page(const std::filesystem::path& path) {
  // A damaged PGM also falls through to the PNG reader.
  if (auto pgm = read_pgm(path)) return pgm;
  return read_grey_png(path);
}

InkMap ink_of(const host::GreyImage& page, int block) {
  InkMap map;
  map.width = page.width / block;
  map.height = page.height / block;
  map.ink.assign(static_cast<std::size_t>(map.width) * static_cast<std::size_t>(map.height), 0);
  // Scales a wholly black block to 1: with block 4, each black pixel adds 255 / 4080 = 1/16.
  // Pixels past the last whole block are dropped.
  const double cell = 255.0 * block * block;
  for (int y = 0; y < map.height * block; ++y)
    for (int x = 0; x < map.width * block; ++x)
      map.ink[static_cast<std::size_t>(y / block) * static_cast<std::size_t>(map.width) +
              static_cast<std::size_t>(x / block)] +=
          (255 - page.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) +
                             static_cast<std::size_t>(x)]) /
          cell;
  return map;
}

double ink_overlap(const InkMap& reference, const InkMap& drawn, int dx, int dy) {
  double both = 0, either = 0;
  for (int y = 0; y < reference.height; ++y)
    for (int x = 0; x < reference.width; ++x) {
      const double a = reference.ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(reference.width) +
                                     static_cast<std::size_t>(x)];
      // With dx = 2, reference column 5 meets drawn column 3, so a positive shift moves the drawn
      // page right.
      const int sx = x - dx, sy = y - dy;
      const double b = sx >= 0 && sy >= 0 && sx < drawn.width && sy < drawn.height
                           ? drawn.ink[static_cast<std::size_t>(sy) * static_cast<std::size_t>(drawn.width) +
                                       static_cast<std::size_t>(sx)]
                           : 0;
      both += std::min(a, b);
      either += std::max(a, b);
    }
  // Two blank maps agree fully.
  return either > 0 ? both / either : 1;
}

// Unlike ink_overlap, surplus drawn ink costs nothing: 0.5 against 1.0 gives 1 here, 0.5 there.
double ink_cover(const InkMap& reference, const InkMap& drawn) {
  double both = 0;
  for (int y = 0; y < std::min(reference.height, drawn.height); ++y)
    for (int x = 0; x < std::min(reference.width, drawn.width); ++x)
      both += std::min(reference.ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(reference.width) +
                                     static_cast<std::size_t>(x)],
                       drawn.ink[static_cast<std::size_t>(y) * static_cast<std::size_t>(drawn.width) +
                                 static_cast<std::size_t>(x)]);
  const double total = reference.total();
  return total > 0 ? both / total : 1;
}

Shift best_shift(const InkMap& reference, const InkMap& drawn, int reach) {
  Shift best{0, 0, ink_overlap(reference, drawn)};
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx) {
      const double overlap = ink_overlap(reference, drawn, dx, dy);
      // The margin keeps rounding noise from replacing an equal earlier shift, above all no shift.
      if (overlap > best.overlap + 1e-9) best = {dx, dy, overlap};
    }
  return best;
}

}  // namespace bvtest
