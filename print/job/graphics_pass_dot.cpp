#include "print/job/graphics_pass_dot.h"

#include "common/char_translation.h"
#include "common/printer_bytes.h"
#include "print/job/character_path.h"
#include "print/job/dot_glyphs.h"
#include "print/page/page_geometry.h"

namespace bv::print {

namespace {

// The two passes of the bit image, each after its line spacing, the first
// with the CR LF between them; empty when the strip's part of the row is
// blank.
TwoPasses bit_image(const JobSetup& job, int row, const Strip& strip, const DotSpacing& spacing) {
  Bytes line = strip_part(job.form.row(row), strip);
  const std::size_t last = line.find_last_not_of(' ');
  if (last == Bytes::npos) return {};
  line.resize(last + 1);
  line = expand_shading_anchors(line);
  translate(line, job.tables().graphics_filter);

  // Text positions are blanks by now and print as empty cells, so the image
  // keeps the columns of the grid. The glyph cells are constants, built once.
  static const DotGlyphs glyphs = build_dot_glyphs();
  Bytes pass1 = bit_image_header(line.size());
  Bytes pass2 = pass1;
  for (const char ch : line) {
    const auto code = static_cast<std::uint8_t>(ch);
    pass1 += glyphs.pass1[code];
    pass2 += glyphs.pass2[code];
  }
  // The two passes and the line feed between them add up to 1/6 inch with
  // the row's own CR LF, which advances by the pass-2 spacing.
  return {spacing.before_pass1 + pass1 + printer_bytes::kCrLf, spacing.before_pass2 + pass2};
}

}  // namespace

void graphics_pass_dot(const JobSetup& job, int row, const Strip& strip, OutputChannel& out, RowCache& rows) {
  const DotSpacing spacing = dot_spacing(job.kind());
  if (job.driver().box_type() == box_type::kPrinterCharacters) {
    graphics_pass(job, row, strip, out, rows);
    out.send(spacing.normal);
    return;
  }
  const TwoPasses& image =
      rows.images.get(RowPiece::DotGraphics, job.form, strip, row, [&] { return bit_image(job, row, strip, spacing); });
  if (image.first.empty()) {
    out.send(spacing.normal);
    return;
  }
  out.send(image.first);
  out.send(image.second);
}

}  // namespace bv::print
