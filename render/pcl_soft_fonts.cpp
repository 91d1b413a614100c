/*
 * Keeps downloaded fonts in a map by ID, each with its own map of glyphs by code, and turns
 * character data into row-by-row bitmaps. A font must be defined before its characters. A
 * character may arrive in several blocks: the first sets the size and opens it, and later ones
 * append to it while it is still the open one. stored_bytes_ follows the bitmap bytes held by all
 * glyphs, so whatever removes a glyph has to give its bytes back.
 */
#include "render/pcl_soft_fonts.h"

#include <algorithm>

namespace bv::render {

namespace {

constexpr int kLargestSide = 4096;
constexpr std::size_t kLargestStore = 32u << 20;
constexpr std::size_t kBitmapHeaderSize = 26;
constexpr std::size_t kCharacterDescriptorSize = 16;

enum class HeaderFormat : std::uint8_t { Bitmap = 0, ResolutionBitmap = 20 };
enum class CharacterFormat : std::uint8_t { Bitmap = 4 };
enum class CharacterClass : std::uint8_t { Uncompressed = 1, Compressed = 2 };

// High byte first; there is no length check, so the caller must make sure that at + 1 lies inside
// the bytes.
int word(std::string_view bytes, std::size_t at) {
  return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}
// Two's complement: 0xFFFE is 65534 - 65536 = -2.
int signed_word(std::string_view bytes, std::size_t at) {
  const int value = word(bytes, at);
  return value >= 0x8000 ? value - 0x10000 : value;
}
unsigned char byte_at(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

}  // namespace

bool SoftFonts::define_font(int id, std::string_view header) {
  // The old font goes first with its glyphs, so their bytes are released and no old character
  // shows up in the new font. The new one starts out temporary, even if the old one was permanent.
  delete_font(id);
  SoftFont font;
  if (header.size() < kBitmapHeaderSize) return false;
  const auto format = static_cast<HeaderFormat>(byte_at(header, 2));
  font.bitmap = format == HeaderFormat::Bitmap || format == HeaderFormat::ResolutionBitmap;
  font.proportional = byte_at(header, 13) != 0;
  font.symbol_set = word(header, 14);
  // At least 1, so a fixed pitch of zero cannot stop the advance.
  font.pitch_quarter_dots = std::max(1, word(header, 16));
  font.height_quarter_dots = word(header, 18);
  if (format == HeaderFormat::ResolutionBitmap && header.size() >= 68)
    font.resolution = std::clamp(word(header, 64), 72, 1200);
  // A font of another format is stored too, marked as not bitmap, though the result is false;
  // define_character then refuses characters for it.
  fonts_[id] = std::move(font);
  return fonts_[id].bitmap;
}

bool SoftFonts::define_character(int id, int code, std::string_view data) {
  auto found = fonts_.find(id);
  if (found == fonts_.end() || !found->second.bitmap || data.size() < 2) return false;
  SoftFont& font = found->second;
  const bool continuation = byte_at(data, 1) != 0;
  if (continuation) {
    // The rest of the bitmap of the character defined last.
    if (open_font_ != id || open_code_ != code) return false;
    auto glyph = font.glyphs.find(code);
    // delete_character leaves the open code as it is, so the glyph may be gone by now.
    if (glyph == font.glyphs.end()) return false;
    SoftGlyph& open = glyph->second;
    // Only what the descriptor claimed may be filled: with 100 bytes expected and 60 held, a block
    // of 50 adds 40.
    const std::size_t room = open.expected_bytes - std::min(open.expected_bytes, open.bits.size());
    const std::string_view more = data.substr(2, std::min(room, data.size() - 2));
    open.bits.insert(open.bits.end(), more.begin(), more.end());
    stored_bytes_ += more.size();
    return true;
  }
  if (data.size() < kCharacterDescriptorSize ||
      static_cast<CharacterFormat>(byte_at(data, 0)) != CharacterFormat::Bitmap)
    return false;
  SoftGlyph glyph;
  glyph.left_offset = signed_word(data, 6);
  glyph.top_offset = signed_word(data, 8);
  glyph.width = word(data, 10);
  glyph.height = word(data, 12);
  glyph.delta_x = signed_word(data, 14);
  if (glyph.width > kLargestSide || glyph.height > kLargestSide) return false;
  // Rows are padded to whole bytes: 13 dots wide and 20 high is 2 x 20 = 40 bytes.
  glyph.expected_bytes = static_cast<std::size_t>((glyph.width + 7) / 8) * static_cast<std::size_t>(glyph.height);
  // Checks the full claimed size, not the bytes in this block, so continuation blocks can append
  // without a check of their own.
  if (stored_bytes_ + glyph.expected_bytes > kLargestStore) return false;
  // The length byte does not count itself or the two bytes before it are not the whole descriptor,
  // so 2 is added: 14 gives 16, and the bitmap never starts before byte 16.
  const std::size_t descriptor = std::max<std::size_t>(kCharacterDescriptorSize, byte_at(data, 2) + 2u);
  const std::string_view bitmap = data.substr(std::min(descriptor, data.size()));
  const auto character_class = static_cast<CharacterClass>(byte_at(data, 3));
  if (character_class == CharacterClass::Compressed) {
    if (!decode_compressed(glyph, bitmap)) return false;
  } else {
    const std::string_view part = bitmap.substr(0, std::min(bitmap.size(), glyph.expected_bytes));
    glyph.bits.assign(part.begin(), part.end());
  }
  // Replaces the old glyph only once the new data has decoded, so refused data leaves the old one
  // in place.
  delete_character(id, code);
  stored_bytes_ += glyph.bits.size();
  font.glyphs[code] = std::move(glyph);
  open_font_ = id;
  open_code_ = code;
  return true;
}

// Each row: a repeat count, then run lengths alternating blank and set dots,
// starting with blank, until the row is full.
bool SoftFonts::decode_compressed(SoftGlyph& glyph, std::string_view data) const {
  const std::size_t row_bytes = static_cast<std::size_t>((glyph.width + 7) / 8);
  glyph.bits.assign(glyph.expected_bytes, 0);
  std::size_t at = 0;
  int row = 0;
  while (row < glyph.height && at < data.size()) {
    const int repeat = byte_at(data, at++);
    std::vector<std::uint8_t> line(row_bytes, 0);
    int column = 0;
    bool set = false;
    while (column < glyph.width && at < data.size()) {
      const int run = byte_at(data, at++);
      // Bounded by the width, as a run may claim more dots than the row has left. A run of zero
      // only switches the colour, which lets a row begin with set dots.
      if (set)
        for (int dot = column; dot < std::min(glyph.width, column + run); ++dot)
          line[static_cast<std::size_t>(dot / 8)] |= static_cast<std::uint8_t>(0x80 >> (dot % 8));
      column += run;
      set = !set;
    }
    // The row is written repeat + 1 times, but not past the glyph's height.
    for (int copy = 0; copy <= repeat && row < glyph.height; ++copy, ++row)
      std::copy(line.begin(), line.end(),
                glyph.bits.begin() + static_cast<long>(row_bytes * static_cast<std::size_t>(row)));
  }
  return true;
}

void SoftFonts::release(const SoftGlyph& glyph) { stored_bytes_ -= std::min(stored_bytes_, glyph.bits.size()); }

void SoftFonts::delete_all() {
  fonts_.clear();
  stored_bytes_ = 0;
  open_font_ = -1;
}

void SoftFonts::delete_temporary() {
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    if (it->second.permanent) {
      ++it;
      continue;
    }
    for (const auto& [code, glyph] : it->second.glyphs) release(glyph);
    // erase returns the next entry, so the loop advances here only when a font is kept.
    it = fonts_.erase(it);
  }
  // Cleared even if the open character's font is permanent; its further blocks are then refused.
  open_font_ = -1;
}

void SoftFonts::delete_font(int id) {
  auto found = fonts_.find(id);
  if (found == fonts_.end()) return;
  for (const auto& [code, glyph] : found->second.glyphs) release(glyph);
  fonts_.erase(found);
  if (open_font_ == id) open_font_ = -1;
}

void SoftFonts::delete_character(int id, int code) {
  auto found = fonts_.find(id);
  if (found == fonts_.end()) return;
  auto glyph = found->second.glyphs.find(code);
  if (glyph == found->second.glyphs.end()) return;
  release(glyph->second);
  found->second.glyphs.erase(glyph);
}

void SoftFonts::make_permanent(int id, bool permanent) {
  auto found = fonts_.find(id);
  if (found != fonts_.end()) found->second.permanent = permanent;
}

// The pointer refers into the map and holds until that font is deleted or defined again.
const SoftFont* SoftFonts::find(int id) const {
  auto found = fonts_.find(id);
  return found == fonts_.end() ? nullptr : &found->second;
}

}  // namespace bv::render
