#include "print/character_path.h"
#include "print/dot_matrix_path.h"
#include "print/fixed_strings.h"
#include "print/output_channel.h"
#include "print/page_geometry.h"

namespace bv::print {

namespace {

const DotGlyphs& glyphs_of(PrintRun& run) {
  if (!run.dot_glyphs) run.dot_glyphs = build_dot_glyphs();
  return *run.dot_glyphs;
}

}  // namespace

void graphics_pass_dot(PrintRun& run, int r, const Strip& strip) {
  const DotSpacing spacing = dot_spacing(run.driver.printer_kind());
  if (run.driver.box_type() == 0) {
    graphics_pass(run, r, strip);
    send(run, spacing.normal);
    return;
  }
  Bytes g = strip_part(run.form.row(r), strip);
  const std::size_t last = g.find_last_not_of(' ');
  if (last == Bytes::npos) {
    send(run, spacing.normal);
    return;
  }
  g.resize(last + 1);
  g = expand_shading_anchors(g);
  translate(g, run.tables.graphics_filter);

  // Text positions are blanks by now and print as empty cells, so the image
  // keeps the columns of the grid.
  const DotGlyphs& glyphs = glyphs_of(run);
  Bytes pass1 = bit_image_header(g.size());
  Bytes pass2 = pass1;
  for (const char ch : g) {
    const auto code = static_cast<std::uint8_t>(ch);
    pass1 += glyphs.pass1[code];
    pass2 += glyphs.pass2[code];
  }
  // The two passes and the line feed between them add up to 1/6 inch with
  // the row's own CR LF, which advances by the pass-2 spacing.
  send(run, spacing.before_pass1 + pass1 + fixed::kCrLf);
  send(run, spacing.before_pass2 + pass2);
}

}  // namespace bv::print
