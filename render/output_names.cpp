/*
 * Finds out, before anything is written, whether an output of the run is the input file itself.
 * Files are compared by identity, not by name; the PDF is a single comparison, while the PNG
 * pattern stands for many possible files. When the pattern keeps its pages in one folder, that
 * folder is searched for the input and the name found is traced back to a page number; otherwise
 * the page names are tried in turn.
 */
#include "render/output_names.h"

#include <filesystem>

#include "host/stream_input.h"
#include "render/page_surface.h"

namespace bv::render {

namespace fs = std::filesystem;

namespace {

// Pages whose PNG files are looked up one by one when the pattern puts the
// page number in a folder name; beyond, the folders are not yet there.
constexpr int kMostFoldersLookedUp = 100000;

bool is_digit(char byte) { return byte >= '0' && byte <= '9'; }

// The page (from 1 up to `most`) whose PNG file under the pattern is `name`
// in the pattern's folder, or 0.
int page_named(const std::string& pattern, const std::string& name, int most) {
  // Each run of digits in the name is tried as the page number, and the number counts only if the
  // pattern turns it back into the same name. With page-%03d.png, page-012.png yields 12 and
  // matches, but page-12.png yields 12 and fails.
  for (std::size_t at = 0; at < name.size(); ++at) {
    if (!is_digit(name[at]) || (at > 0 && is_digit(name[at - 1]))) continue;
    long number = 0;
    // Stopping once the number passes the bound keeps a long run of digits from overflowing.
    for (std::size_t digit = at; digit < name.size() && is_digit(name[digit]) && number <= most; ++digit)
      number = number * 10 + (name[digit] - '0');
    if (number >= 1 && number <= most && fs::path(png_name(pattern, static_cast<int>(number))).filename() == name)
      return static_cast<int>(number);
  }
  return 0;
}

std::optional<std::string> png_page_naming(const RenderOptions& options, const host::FileId& input) {
  const fs::path first = png_name(options.png_pattern, 1);
  const fs::path second = png_name(options.png_pattern, 2);
  const auto refusal = [](const std::string& name) {
    return "bvrender: the PNG page " + name + " would be the input file; nothing was written";
  };
  // Pages 1 and 2 in different folders show that the number is part of the folder name, so no
  // single folder can be searched.
  if (first.parent_path() != second.parent_path()) {
    for (int page = 1; page <= std::min(options.max_pages, kMostFoldersLookedUp); ++page) {
      const std::string name = png_name(options.png_pattern, page);
      if (host::file_id(name) == input) return refusal(name);
    }
    return std::nullopt;
  }
  const fs::path folder = first.has_parent_path() ? first.parent_path() : fs::path(".");
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (host::file_id(it->path()) != input) continue;
    const int page = page_named(options.png_pattern, it->path().filename().string(), options.max_pages);
    // The input may have several names in this folder, so a match that is no page's name does not
    // end the search.
    if (page > 0) return refusal(png_name(options.png_pattern, page));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> output_naming_input(const RenderOptions& options, const host::FileId& input) {
  if (options.pdf_path == "-" ? host::standard_output_id() == input
                              : !options.pdf_path.empty() && host::file_id(options.pdf_path) == input)
    return "bvrender: the PDF " + (options.pdf_path == "-" ? std::string("on standard output") : options.pdf_path) +
           " would be the input file; nothing was written";
  if (!options.png_pattern.empty()) return png_page_naming(options, input);
  return std::nullopt;
}

}  // namespace bv::render
