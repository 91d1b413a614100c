#pragma once
// TIFF pictures of every kind through libtiff (any byte order, directory
// place, strips or tiles, compression, bit depth and photometric
// interpretation), read row by row as rows of 1-bit pixels: each row
// (width + 7) / 8 bytes, most significant bit first, a 0 bit black. Black
// shows black whatever the photometric interpretation says; grey and colour
// pixels darker than half intensity are black.
//
// Memory follows a row, not the picture: a strip of one plane is decoded a
// scanline at a time; tiles, planes and subsampled colour are decoded a band
// of rows at a time (a tile's or strip's height). Only a strip picture whose
// rows run from the bottom up is kept whole, as 1-bit rows.
#include <memory>
#include <optional>
#include <string>

namespace host {

class TiffRows {
 public:
  // The picture in bytes, which must outlive it. Nothing when libtiff cannot
  // read the bytes, the picture is larger than 100 million pixels, or a row
  // would take more than 4 MB or a band (or a bottom-up picture kept whole)
  // more than 16 MB.
  static std::optional<TiffRows> open(const std::string& bytes);

  int width() const;
  int height() const;
  // The next row, top row first, into row (resized to the row's bytes), or
  // read past it when keep is false. False once every row was given, or when
  // the picture's data ends or cannot be decoded before the row: the rows
  // given stay as they are.
  bool next_row(std::string& row, bool keep);

 private:
  struct State;
  explicit TiffRows(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace host
