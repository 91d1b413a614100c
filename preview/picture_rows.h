#pragma once
// A picture as the preview reads it: its size and its rows, one after the
// other, top row first. Every reader works on the file's bytes in memory and
// never reads outside them, whatever the file holds.
#include <cstdint>
#include <functional>

#include "common/bytes.h"

namespace bv::preview {

struct PictureRows {
  int width = 0;              // pixels
  int height = 0;             // rows
  std::size_t row_bytes = 0;  // size of the row buffer
  // Decodes the next row into buffer (keep), or reads past it without
  // storing it; false when the data ended before the row did.
  std::function<bool(Bytes& buffer, bool keep)> next_row;
};

// Rows of PackBits (TIFF compression 32773) or PCX run-length data starting
// at offset. A row is decoded until its buffer is full; the bytes of a run
// that passes the row's end are read but not written, and the next row
// starts at the byte after the run.
enum class RunCode { PackBits, Pcx };
std::function<bool(Bytes&, bool)> run_length_rows(const Bytes& file, std::size_t offset, RunCode code);

}  // namespace bv::preview
