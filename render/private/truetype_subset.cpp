/*
 * Builds a smaller TrueType file in memory from the tables FreeType hands over. The glyphs asked
 * for are first widened to glyph 0 and the parts of composites, then glyf and loca are rewritten
 * with the other glyphs empty, and last the tables are joined behind a fresh directory. Glyph
 * numbers never move, so maxp and hmtx can be copied as they are. The checksums depend on the
 * order of the steps: head's own checksum field must be zero until the whole font has been summed.
 */
#include "render/private/truetype_subset.h"

#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <array>
#include <vector>

namespace bv::render {

namespace {

// Reads a big-endian number. Past the end it gives 0, so a loca table cut short yields an end
// offset of 0, which the caller takes for an empty glyph.
std::uint32_t read_u32(const std::string& bytes, std::size_t at) {
  if (at + 4 > bytes.size()) return 0;
  const auto byte = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}
std::uint16_t read_u16(const std::string& bytes, std::size_t at) {
  if (at + 2 > bytes.size()) return 0;
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) << 8 |
                                    static_cast<unsigned char>(bytes[at + 1]));
}
void put_u32(std::string& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
}
void put_u16(std::string& bytes, std::uint16_t value) {
  bytes += static_cast<char>(value >> 8);
  bytes += static_cast<char>(value & 0xFF);
}
// Overwrites four bytes in place, so they must exist already; the size check on head in
// truetype_subset ensures that.
void set_u32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
}

// Adds up big-endian 32-bit words, wrapping on overflow, with a short last word filled up with
// zeros. The bytes 00 00 00 01 02 give 00000001h + 02000000h = 02000001h.
std::uint32_t checksum(const std::string& bytes) {
  std::uint32_t sum = 0;
  for (std::size_t at = 0; at < bytes.size(); at += 4) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i)
      word = word << 8 | (at + i < bytes.size() ? static_cast<unsigned char>(bytes[at + i]) : 0u);
    sum += word;
  }
  return sum;
}

std::optional<std::string> table(FT_Face face, FT_ULong tag) {
  FT_ULong length = 0;
  // With no buffer FreeType only reports the table's length; the second call copies the bytes.
  if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0) return std::nullopt;
  std::string bytes(length, '\0');
  if (FT_Load_Sfnt_Table(face, tag, 0, reinterpret_cast<FT_Byte*>(bytes.data()), &length) != 0) return std::nullopt;
  return bytes;
}

// The components of a composite glyph (glyph data starting at `at`).
void add_components(const std::string& glyf, std::size_t at, std::size_t end, std::vector<FT_UInt>& found) {
  // A glyph begins with a 10-byte header whose first number is the contour count; it is negative
  // for a composite. Simple and empty glyphs add nothing.
  if (end < at + 10 || static_cast<std::int16_t>(read_u16(glyf, at)) >= 0) return;
  constexpr std::uint16_t kWords = 0x0001, kScale = 0x0008, kMore = 0x0020, kXyScale = 0x0040, kTwoByTwo = 0x0080;
  std::size_t next = at + 10;
  for (;;) {
    if (next + 4 > end) return;
    const std::uint16_t flags = read_u16(glyf, next);
    found.push_back(read_u16(glyf, next + 2));
    // The flags tell how long a record is: flags 0021h mean word arguments and another part to
    // follow, so the next record starts 4 + 4 = 8 bytes on. A scale adds 2, 4 or 8 bytes.
    next += 4 + ((flags & kWords) ? 4 : 2);
    if (flags & kScale) next += 2;
    if (flags & kXyScale) next += 4;
    if (flags & kTwoByTwo) next += 8;
    if (!(flags & kMore)) return;
  }
}

}  // namespace

std::optional<std::string> truetype_subset(FT_Face face, const std::set<FT_UInt>& glyphs) {
  std::optional<std::string> head = table(face, TTAG_head), loca = table(face, TTAG_loca),
                             glyf = table(face, TTAG_glyf), maxp = table(face, TTAG_maxp);
  // Fonts without glyf and loca, such as those with CFF outlines, end here. The sizes cover the
  // fields read and patched below.
  if (!head || !loca || !glyf || !maxp || head->size() < 54 || maxp->size() < 6) return std::nullopt;
  const bool long_offsets = read_u16(*head, 50) != 0;
  const std::size_t glyph_count = read_u16(*maxp, 4);
  // Short loca entries hold half the offset: a stored 100 means byte 200.
  const auto offset = [&](std::size_t glyph) -> std::size_t {
    return long_offsets ? read_u32(*loca, glyph * 4) : std::size_t{read_u16(*loca, glyph * 2)} * 2;
  };
  // The glyphs used, glyph 0 (the missing glyph) and the parts of composites.
  std::vector<bool> kept(glyph_count, false);
  std::vector<FT_UInt> pending(glyphs.begin(), glyphs.end());
  pending.push_back(0);
  while (!pending.empty()) {
    const FT_UInt glyph = pending.back();
    pending.pop_back();
    // Skipping glyphs already kept ends the loop even when composites refer to each other in a
    // circle.
    if (glyph >= glyph_count || kept[glyph]) continue;
    kept[glyph] = true;
    add_components(*glyf, offset(glyph), std::min<std::size_t>(offset(glyph + 1), glyf->size()), pending);
  }
  std::string new_glyf, new_loca;
  for (std::size_t glyph = 0; glyph < glyph_count; ++glyph) {
    // An unused glyph gets the same offset as its successor, which makes its length zero. Glyphs
    // of 20, unused and 30 bytes give offsets 0, 20, 20 and, after padding, 52.
    put_u32(new_loca, static_cast<std::uint32_t>(new_glyf.size()));
    const std::size_t from = offset(glyph), to = std::min<std::size_t>(offset(glyph + 1), glyf->size());
    if (!kept[glyph] || to <= from) continue;
    new_glyf.append(*glyf, from, to - from);
    while (new_glyf.size() % 4 != 0) new_glyf += '\0';
  }
  // One entry more than there are glyphs, so that the last glyph has an end.
  put_u32(new_loca, static_cast<std::uint32_t>(new_glyf.size()));
  head->replace(50, 2, std::string("\0\1", 2));  // long offsets in loca
  set_u32(*head, 8, 0);                          // the whole font's checksum, set below

  // The tables in tag order, as the table directory lists them.
  std::vector<std::pair<FT_ULong, std::string>> tables;
  const auto keep = [&](FT_ULong tag, std::optional<std::string> bytes) {
    if (bytes) tables.emplace_back(tag, std::move(*bytes));
  };
  keep(TTAG_OS2, table(face, TTAG_OS2));
  keep(TTAG_cvt, table(face, TTAG_cvt));
  keep(TTAG_fpgm, table(face, TTAG_fpgm));
  keep(TTAG_glyf, std::move(new_glyf));
  keep(TTAG_head, std::move(head));
  keep(TTAG_hhea, table(face, TTAG_hhea));
  keep(TTAG_hmtx, table(face, TTAG_hmtx));
  keep(TTAG_loca, std::move(new_loca));
  keep(TTAG_maxp, std::move(maxp));
  keep(TTAG_prep, table(face, TTAG_prep));

  const auto count = static_cast<std::uint16_t>(tables.size());
  std::uint16_t power = 1, log = 0;
  // Finds the largest power of two not above the table count, for the directory's search fields:
  // ten tables give 8 and 3, written as 128, 3 and 32.
  while (power * 2 <= count) {
    power = static_cast<std::uint16_t>(power * 2);
    ++log;
  }
  std::string font;
  put_u32(font, 0x00010000);
  put_u16(font, count);
  put_u16(font, static_cast<std::uint16_t>(power * 16));
  put_u16(font, log);
  put_u16(font, static_cast<std::uint16_t>(count * 16 - power * 16));
  std::size_t at = 12 + 16 * tables.size();
  std::size_t head_at = 0;
  for (const auto& [tag, bytes] : tables) {
    put_u32(font, static_cast<std::uint32_t>(tag));
    put_u32(font, checksum(bytes));
    put_u32(font, static_cast<std::uint32_t>(at));
    put_u32(font, static_cast<std::uint32_t>(bytes.size()));
    if (tag == TTAG_head) head_at = at;
    // Offsets advance by the padded size while the directory records the true one: a 54-byte head
    // takes up 56.
    at += (bytes.size() + 3) / 4 * 4;
  }
  for (const auto& [tag, bytes] : tables) {
    font += bytes;
    while (font.size() % 4 != 0) font += '\0';
  }
  // Must come last: the field is still zero in the sum, and filling it makes the whole file's
  // words add up to this constant.
  set_u32(font, head_at + 8, 0xB1B0AFBAu - checksum(font));
  return font;
}

}  // namespace bv::render
