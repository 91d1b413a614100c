#include "preview/draw_picture.h"

#include <memory>
#include <new>

#include "common/dos_path.h"
#include "common/machine_routines.h"
#include "common/numeric.h"
#include "host/files.h"
#include "host/runtime_error.h"
#include "host/tiff_file.h"
#include "preview/bit_rows.h"
#include "preview/pcx_reader.h"
#include "preview/tiff_reader.h"

namespace bv::preview {

namespace {

constexpr std::size_t kNameLength = 12;
constexpr std::uintmax_t kLargestPicture = 64u << 20;  // bytes; a larger file draws nothing

// Bytes the restricted reader cannot take go to libtiff, which reads them a
// row at a time as they are drawn.
std::optional<PictureRows> libtiff_rows(const Bytes& file) {
  std::optional<host::TiffRows> tiff = host::TiffRows::open(file);
  if (!tiff) return std::nullopt;
  PictureRows rows;
  rows.width = tiff->width();
  rows.height = tiff->height();
  rows.row_bytes = row_buffer_bytes(tiff->width());
  rows.next_row = [tiff = *tiff, row = std::make_shared<Bytes>()](Bytes& buffer, bool keep) mutable {
    if (!tiff.next_row(*row, keep)) return false;
    if (keep) buffer.replace(0, buffer.size(), row->substr(0, buffer.size()));
    return true;
  };
  return rows;
}

}  // namespace

Bytes picture_file_name(const Bytes& window_text, const char* extension) {
  const Bytes name = window_text.substr(1, kNameLength);
  const std::size_t dot = name.find('.');
  return (dot == Bytes::npos ? Bytes() : name.substr(0, dot + 1)) + extension;
}

std::optional<PictureRows> picture_rows(const Bytes& file, bool pcx) {
  if (pcx) return read_pcx(file);
  const RestrictedTiff tiff = read_tiff_directory(file);
  if (tiff.verdict == TiffVerdict::Restricted) return restricted_tiff_rows(file, tiff);
  return libtiff_rows(file);
}

DrawingOutcome draw_picture_rows(PictureRows rows, Canvas& canvas, int x, int y) {
  const int dv = canvas.page.dots_per_pixel_v;
  const int dh = canvas.page.dots_per_pixel_h;
  const std::size_t buffer_bytes = row_buffer_bytes(rows.width);                                        // B
  const long plotted_bytes = dh > 0 ? round_half_even(static_cast<double>(buffer_bytes) / dh - 1) : 0;  // K
  Bytes buffer(rows.row_bytes, '\xFF');
  for (int row = 1; row <= rows.height; ++row) {
    // dv = 1 would show every row; the page geometry never gives it.
    const bool shown = dv > 0 && row % dv == 1 % dv;
    if (!rows.next_row(buffer, shown)) break;  // the data ended: what was decoded stays
    if (shown) {
      thin_bits(buffer, dh);
      if (plotted_bytes > 0) plot_bits(canvas.screen, buffer.substr(0, static_cast<std::size_t>(plotted_bytes)), y, x);
      ++y;
    }
    if (canvas.poll_abort()) return DrawingOutcome::Aborted;
  }
  return DrawingOutcome::Complete;
}

DrawingOutcome draw_picture(const host::Drives& drives, const Window& window, Canvas& canvas, int x, int y) {
  for (const char* extension : {"TIF", "PCX"}) {
    const Bytes name = picture_file_name(window.text, extension);
    if (!exists(drives, name)) continue;
    // A picture that cannot be read, or that memory cannot hold, draws
    // nothing (or as far as it got); the run goes on.
    Bytes file;
    try {
      const auto path = host_file_path(drives, name);
      if (host::file_length(path) > kLargestPicture) return DrawingOutcome::Complete;
      file = host::read_whole_file(path);
    } catch (const host::RuntimeError&) {
      return DrawingOutcome::Complete;
    } catch (const std::bad_alloc&) {
      return DrawingOutcome::Complete;
    }
    try {
      if (std::optional<PictureRows> rows = picture_rows(file, extension[0] == 'P'))
        return draw_picture_rows(*rows, canvas, x, y);
    } catch (const std::bad_alloc&) {
    }
    return DrawingOutcome::Complete;
  }
  return DrawingOutcome::Complete;
}

}  // namespace bv::preview
