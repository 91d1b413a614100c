#pragma once
// PCX pictures: a 128-byte header (Xmin, Ymin, Xmax, Ymax as 16-bit
// little-endian numbers at offsets 4, 6, 8 and 10, bits per pixel at 3, the
// number of planes at 65, bytes per plane line at 66), then run-length rows
// from offset 128: a byte with both top bits set repeats the next byte as
// often as its low 6 bits say, any other byte is itself. Only pictures of one
// plane of one bit are drawn.
#include <optional>

#include "preview/picture_rows.h"

namespace bv::preview {

// Nothing for a file too short for its header or of another layout.
std::optional<PictureRows> read_pcx(const Bytes& file);

}  // namespace bv::preview
