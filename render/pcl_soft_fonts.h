#pragma once
// Downloaded bitmap fonts: the font header (ESC )s#W) and character data
// (ESC (s#W) of the LaserJet bitmap format, stored by font ID and character
// code and drawn dot for dot as they were sent. Scalable downloads are kept
// as headers only, so that selecting one falls back to a resident font.
// Memory stays bounded whatever sizes a stream claims: a character is at
// most 4096 dots on a side (over 3 inches at 1200 dots per inch) and all
// characters together at most 32 MB.
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

namespace bv::render {

struct SoftGlyph {
  int left_offset = 0;  // dots from the cursor to the bitmap's left edge
  int top_offset = 0;   // dots from the baseline up to the bitmap's top row
  int width = 0;        // dots
  int height = 0;
  int delta_x = 0;                 // advance in quarter dots (proportional fonts)
  std::vector<std::uint8_t> bits;  // rows of (width + 7) / 8 bytes
  std::size_t expected_bytes = 0;  // the bitmap size its descriptor claims
};

struct SoftFont {
  bool bitmap = true;  // false: a scalable download this printer cannot draw
  bool proportional = false;
  bool permanent = false;
  int pitch_quarter_dots = 120;  // fixed-pitch advance
  int height_quarter_dots = 200;
  int resolution = 300;  // dots per inch of its bitmaps
  int symbol_set = 0;    // the PCL symbol set code (number x 32 + letter - 64)
  std::map<int, SoftGlyph> glyphs;
};

class SoftFonts {
 public:
  // Each returns false when the data is not understood (the caller counts
  // the command as skipped).
  bool define_font(int id, std::string_view header);
  bool define_character(int id, int code, std::string_view data);
  void delete_all();
  void delete_temporary();
  void delete_font(int id);
  void delete_character(int id, int code);
  void make_permanent(int id, bool permanent);

  const SoftFont* find(int id) const;

 private:
  bool decode_compressed(SoftGlyph& glyph, std::string_view data) const;
  void release(const SoftGlyph& glyph);

  std::map<int, SoftFont> fonts_;
  std::size_t stored_bytes_ = 0;
  // The character whose continuation blocks may follow.
  int open_font_ = -1;
  int open_code_ = -1;
};

}  // namespace bv::render
