// The text-window file over a form grid (input: the form file, then the
// window file): every entry kept is anchored at a 127 cell of the grid.
#include "common/form_files.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<bv::Bytes> files = bvfuzz::split_files(bvfuzz::input_bytes(data, size), 2);
  const bv::Bytes& form_file = files[0];
  const bv::Bytes& window_file = files[1];

  bv::FormModel form;
  const bv::FormGeometry g = bv::form_geometry(form_file.size());
  bv::read_grid(form, form_file, g.record_width, g.rows);

  const std::uintmax_t entries = bv::rounded_record_count(window_file.size(), bv::kWindowRecordSize);
  bv::read_windows(form, window_file, entries);
  const int kept = static_cast<int>(std::min<std::uintmax_t>(entries, bv::kWindowCount));
  bv::drop_unanchored_windows(form, kept);

  for (int e = 0; e < bv::kWindowCount; ++e) {
    const bv::Window& w = form.window(e);
    bvfuzz::require(w.text.size() <= 180, "a window text is at most 180 bytes");
    bvfuzz::require(w.text.empty() || static_cast<unsigned char>(w.text.back()) > 32,
                    "a window text has no trailing blanks or control bytes");
    if (e < kept && w.type != 0) bvfuzz::require(bv::window_anchored(form, w), "every window kept is anchored");
    if (e >= kept) bvfuzz::require(w.type == 0 && w.text.empty(), "entries past the file stay empty");
  }
  return 0;
}
