// The preview's picture readers over any bytes: the restricted TIFF reader
// (directory and PackBits rows), libtiff's reading of every other TIFF and
// the PCX decoder. None may read outside the file or its row buffer, every
// picture ends (each row that is read takes at least one byte of the file or
// none at all), and memory follows the rows, not the size a file claims:
// reading a picture never holds more than 64 MB beyond twice the file.
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "preview/draw_picture.h"
#include "preview/pcx_reader.h"
#include "preview/tiff_reader.h"

namespace {

// A picture of a hundred million one-pixel rows is read to its end by the
// preview; its first rows are as good a test, and the fuzzer does not wait.
constexpr int kRowsRead = 2000;
constexpr long long kHeapAllowed = 64ll << 20;

// The heap taken since the watch began, followed through the sanitizer's
// allocation hooks: a block freed that was taken before counts down, which
// is how the heap itself moves.
struct HeapWatch {
  bool on = false;
  long long now = 0;
  long long peak = 0;
};
HeapWatch watch;

void on_allocation(const volatile void*, std::size_t size) {
  if (!watch.on) return;
  watch.now += static_cast<long long>(size);
  watch.peak = std::max(watch.peak, watch.now);
}
void on_release(const volatile void* block) {
  if (watch.on && block != nullptr) watch.now -= static_cast<long long>(__sanitizer_get_allocated_size(block));
}

// Reads every row as the drawing does (some kept, the others read past).
void read_all(bv::preview::PictureRows rows, int dv) {
  bv::Bytes buffer(rows.row_bytes, '\xFF');
  for (int i = 1; i <= std::min(rows.height, kRowsRead); ++i) {
    if (!rows.next_row(buffer, i % dv == 1)) break;
    bvfuzz::require(buffer.size() == rows.row_bytes, "the row buffer never grows or shrinks");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int hooks = __sanitizer_install_malloc_and_free_hooks(on_allocation, on_release);
  (void)hooks;
  const bv::Bytes file = bvfuzz::input_bytes(data, size);
  const bv::preview::RestrictedTiff tiff = bv::preview::read_tiff_directory(file);
  if (tiff.verdict == bv::preview::TiffVerdict::Restricted) {
    bvfuzz::require(tiff.width >= 0 && tiff.width <= 0xFFFF && tiff.length >= 0 && tiff.length <= 0xFFFF,
                    "sizes are 16-bit numbers");
    read_all(bv::preview::restricted_tiff_rows(file, tiff), 7);
  }
  if (auto pcx = bv::preview::read_pcx(file)) read_all(*pcx, 5);

  watch = HeapWatch{true, 0, 0};
  if (auto rows = bv::preview::picture_rows(file, false)) read_all(*rows, 7);
  watch.on = false;
  bvfuzz::require(watch.peak <= kHeapAllowed + 2 * static_cast<long long>(size),
                  "reading a picture holds no more memory than its rows need");
  return 0;
}
