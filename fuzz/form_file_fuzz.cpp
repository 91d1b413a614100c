// The form file: its bytes as a form of 170- or 79-byte records, and the same
// bytes as a plain-text form. The grid always holds 102 rows of 170 cells.
#include "common/form_files.h"
#include "fuzz/fuzz_support.h"

namespace {

using bv::Bytes;

void check_grid(const bv::FormModel& form) {
  for (int r = 1; r <= bv::kGridRows; ++r)
    bvfuzz::require(form.row(r).size() == static_cast<std::size_t>(bv::kGridColumns), "every grid row is 170 cells");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes file = bvfuzz::input_bytes(data, size);

  const bv::FormGeometry g = bv::form_geometry(file.size());
  bvfuzz::require(g.rows >= 0 && g.rows <= bv::kGridRows, "a form has 0 to 102 rows");
  bvfuzz::require(g.record_width == bv::kWideRecord || g.record_width == bv::kNarrowRecord,
                  "a form's records are 170 or 79 bytes");
  bv::FormModel form;
  bv::read_grid(form, file, g.record_width, g.rows);
  check_grid(form);
  if (g.rows > 0 && file.size() >= g.record_width)
    bvfuzz::require(form.row(1) == bv::fit(file.substr(0, g.record_width), bv::kGridColumns),
                    "row 1 is the first record, padded");

  const std::vector<Bytes> lines = bv::plain_text_lines(file);
  bvfuzz::require(lines.size() <= static_cast<std::size_t>(bv::kGridRows), "a plain-text form has at most 102 lines");
  for (std::size_t r = 0; r < lines.size(); ++r) form.set_row(static_cast<int>(r) + 1, lines[r]);
  check_grid(form);

  // The file's name cut from its first line, as a form name on the command line.
  const Bytes name = file.substr(0, file.find('\n'));
  const Bytes file_name = bv::form_file_name(name);
  if (bv::is_record_form(file_name))
    bvfuzz::require(bv::companion_name(file_name, 'X').size() == file_name.size(),
                    "a companion name is as long as the form's");
  return 0;
}
