/*
 * Reads two grey PNGs and compares them pixel by pixel, giving the verdict as text so that a test
 * can expect an empty string. Both entry points share one comparison; only the one that works
 * against the reference folder also writes or removes files there.
 */
#include "tests/e2e/render_page_compare.h"

#include <cstdlib>

#include "tests/support/png_reader.h"

namespace bvtest {

namespace {

// Anti-aliased edges of glyphs may differ this much in grey; a line or a
// glyph one pixel out of place differs by far more.
constexpr int kGreyTolerance = 48;

// Empty when the pictures match; otherwise what differs.
std::string difference(const host::GreyImage& want, const host::GreyImage& got) {
  // Equal sizes come first because the loop below uses one index for both pictures.
  if (want.width != got.width || want.height != got.height)
    return "size " + std::to_string(got.width) + "x" + std::to_string(got.height) + " instead of " +
           std::to_string(want.width) + "x" + std::to_string(want.height);
  long off = 0;
  std::size_t first = 0;
  // The count goes up only for pixels past the tolerance, so a difference of 48 passes and 49
  // counts; the old count of zero marks the first.
  for (std::size_t i = 0; i < want.pixels.size(); ++i)
    if (std::abs(int{want.pixels[i]} - int{got.pixels[i]}) > kGreyTolerance && off++ == 0) first = i;
  if (off == 0) return {};
  // Pixels lie row by row: at width 850, index 1705 is x 5, y 2.
  return std::to_string(off) + " pixels differ, the first at x " +
         std::to_string(first % static_cast<std::size_t>(want.width)) + ", y " +
         std::to_string(first / static_cast<std::size_t>(want.width));
}

}  // namespace

std::string compare_with_reference(const std::filesystem::path& actual_png, const std::string& reference_name) {
  namespace fs = std::filesystem;
  const fs::path reference = fs::path(BV_SOURCE_DIR) / "tests/e2e/reference" / reference_name;
  // For demo-fx-1.png this gives demo-fx-1.actual.png in the same folder.
  const fs::path keep = fs::path(reference).replace_extension(".actual.png");
  auto keep_actual = [&](const std::string& why) {
    std::error_code ec;
    fs::copy_file(actual_png, keep, fs::copy_options::overwrite_existing, ec);
    return why + "; the page is in " + keep.string();
  };
  const std::optional<host::GreyImage> actual = read_grey_png(actual_png);
  // Checked before the reference, since keep_actual needs a page to copy.
  if (!actual) return "no page " + actual_png.string();
  const std::optional<host::GreyImage> expected = read_grey_png(reference);
  if (!expected) return keep_actual("no reference " + reference.string());
  const std::string differs = difference(*expected, *actual);
  if (differs.empty()) {
    std::error_code ec;
    // A match clears the copy left by an earlier mismatch; having none is no error.
    fs::remove(keep, ec);
    return {};
  }
  return keep_actual(differs);
}

std::string compare_pages(const std::filesystem::path& expected_png, const std::filesystem::path& actual_png) {
  const std::optional<host::GreyImage> expected = read_grey_png(expected_png);
  if (!expected) return "no page " + expected_png.string();
  const std::optional<host::GreyImage> actual = read_grey_png(actual_png);
  if (!actual) return "no page " + actual_png.string();
  return difference(*expected, *actual);
}

}  // namespace bvtest
