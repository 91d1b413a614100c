// Pictures: the bit decimator and plotter, the run-length rows, the
// restricted TIFF reader against libtiff on files written by outside tools
// (ImageMagick, tiffcp), and PCX.
#include <gtest/gtest.h>

#include "common/numeric.h"
#include "preview/bit_rows.h"
#include "preview/draw_picture.h"
#include "preview/pcx_reader.h"
#include "preview/tiff_reader.h"
#include "tests/preview/preview_fixture.h"
#include "tests/support/test_support.h"

namespace {

using bv::Bytes;
using bv::preview::PictureRows;
using bvtest::PreviewPage;

TEST(ThinBits, KeepsEveryNthBit) {
  Bytes row = "\xF0\x0F";
  bv::preview::thin_bits(row, 4);
  // Input bits 3, 7, 11 and 15 of 1111 0000 0000 1111: 1, 0, 0, 1.
  EXPECT_EQ(static_cast<unsigned char>(row[0]) >> 4, 0b1001u);
  EXPECT_EQ(row[1], '\x0F') << "bytes past the output stay";
  Bytes same = "\xF0\x0F";
  bv::preview::thin_bits(same, 0);
  EXPECT_EQ(same, "\xF0\x0F");
  bv::preview::thin_bits(same, 1);
  EXPECT_EQ(same, "\xF0\x0F");
  Bytes halves = "\x55\x55";  // 0101...: every second bit is 1
  bv::preview::thin_bits(halves, 2);
  EXPECT_EQ(halves[0], '\xFF');
}

TEST(PlotBits, ZeroBitsAreBlack) {
  auto s = bvtest::white_screen();
  bv::preview::plot_bits(s, "\x5A\xFF\x00", 2, 636);  // runs off the right edge
  EXPECT_EQ(bvtest::screen_art(s, 635, 1, 639, 3), ".....\n.#.#.\n.....\n");
  bv::preview::plot_bits(s, "", 5, 5);
}

std::vector<Bytes> decode_all(const Bytes& data, std::size_t row_bytes, int rows, bv::preview::RunCode code,
                              std::vector<bool> keep = {}) {
  auto next = bv::preview::run_length_rows(data, 0, code);
  std::vector<Bytes> out;
  Bytes buffer(row_bytes, '\xFF');
  for (int i = 0; i < rows; ++i) {
    const bool k = keep.empty() || keep[static_cast<std::size_t>(i)];
    if (!next(buffer, k)) break;
    if (k) out.push_back(buffer);
  }
  return out;
}

TEST(RunLengthRows, PackBits) {
  EXPECT_EQ(decode_all(Bytes("\xFD\x00", 2), 4, 1, bv::preview::RunCode::PackBits), std::vector<Bytes>{Bytes(4, '\0')})
      << "253 repeats the next byte four times";
  // A run past the row fills it and the next row starts after the run.
  EXPECT_EQ(decode_all(Bytes("\xFD\x00\x01\xAA\xBB", 5), 2, 2, bv::preview::RunCode::PackBits),
            (std::vector<Bytes>{Bytes(2, '\0'), "\xAA\xBB"}));
  EXPECT_EQ(decode_all(Bytes("\x02" "ABC" "\x80\x01" "DE", 8), 2, 2, bv::preview::RunCode::PackBits),
            (std::vector<Bytes>{"AB", "DE"}))
      << "a literal run past the row; 128 does nothing";
  // Skipping a row reads exactly the same bytes.
  EXPECT_EQ(decode_all(Bytes("\xFD\x00\x01\xAA\xBB", 5), 2, 2, bv::preview::RunCode::PackBits, {false, true}),
            (std::vector<Bytes>{"\xAA\xBB"}));
  EXPECT_EQ(decode_all("\x05" "AB", 4, 3, bv::preview::RunCode::PackBits).size(), 0u) << "a truncated row is not kept";
}

TEST(RunLengthRows, Pcx) {
  // Both top bits set: a count; a run past the row is read and dropped; the
  // last row ends before it is full and is not kept.
  EXPECT_EQ(decode_all(Bytes("\xC5\x07" "\xC1\xC5" "AB" "\xC2", 7), 3, 3, bv::preview::RunCode::Pcx),
            (std::vector<Bytes>{"\x07\x07\x07", "\xC5" "AB"}));
}

// A picture of all-black rows, width pixels wide.
PictureRows black_rows(int width, int height, int* rows_read = nullptr) {
  PictureRows rows;
  rows.width = width;
  rows.height = height;
  rows.row_bytes = bv::preview::row_buffer_bytes(width);
  rows.next_row = [rows_read](Bytes& buffer, bool keep) {
    if (keep) buffer.assign(buffer.size(), '\0');
    if (rows_read) ++*rows_read;
    return true;
  };
  return rows;
}

TEST(DrawPicture, A300By300PictureOnAVgaPortraitPage) {
  PreviewPage p;
  ASSERT_EQ(p.page.dots_per_pixel_h, 7);
  ASSERT_EQ(p.page.dots_per_pixel_v, 7);
  EXPECT_EQ(bv::preview::row_buffer_bytes(300), 38u);
  auto canvas = p.canvas();
  bv::preview::draw_picture_rows(black_rows(300, 300), canvas, 100, 50);
  // K = 38 / 7 - 1 = 4.43 -> 4 bytes, 32 pixels; rows 1, 8, ..., 295: 43.
  long black = 0;
  for (int y = 40; y < 110; ++y)
    for (int x = 90; x < 150; ++x) black += p.screen.pixel(x, y) == 0;
  EXPECT_EQ(black, 32 * 43);
  EXPECT_EQ(p.screen.pixel(100, 50), 0);
  EXPECT_EQ(p.screen.pixel(131, 92), 0);
  EXPECT_EQ(p.polls, 300) << "a poll after every row of the picture";
}

TEST(DrawPicture, NarrowPicturesAndDataThatEnds) {
  PreviewPage p;
  auto canvas = p.canvas();
  // B = 1, K = 1 / 7 - 1 < 0; and B = 7, K = 0: nothing.
  bv::preview::draw_picture_rows(black_rows(8, 20), canvas, 10, 10);
  bv::preview::draw_picture_rows(black_rows(56, 20), canvas, 10, 10);
  EXPECT_EQ(p.art(0, 0, 80, 40), bvtest::screen_art(bvtest::white_screen(), 0, 0, 80, 40));
  // Data that ends after 10 rows: rows 1 and 8 are drawn, then the picture ends.
  PictureRows rows = black_rows(300, 300);
  int read = 0;
  rows.next_row = [&read](Bytes& buffer, bool keep) {
    if (++read > 10) return false;
    if (keep) buffer.assign(buffer.size(), '\0');
    return true;
  };
  bv::preview::draw_picture_rows(rows, canvas, 100, 50);
  EXPECT_EQ(p.screen.pixel(100, 51), 0);
  EXPECT_EQ(p.screen.pixel(100, 52), 15);
  EXPECT_EQ(read, 11);
}

// --- Readers on files written by outside tools ---

// A 300 x 40 pattern as PBM: diagonal stripes and a solid band.
std::string pattern_pbm() {
  std::string pbm = "P1\n300 40\n";
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 300; ++x) pbm += (y < 8 || (x + y) % 11 < 4) ? "1 " : "0 ";
    pbm += "\n";
  }
  return pbm;
}
bool pattern_black(int x, int y) { return y < 8 || (x + y) % 11 < 4; }

bool tools_available() {
  bvtest::RunOptions o;
  return bvtest::run_program("/bin/sh", {"-c", "command -v convert && command -v tiffcp"}, o).status == 0;
}

std::uint32_t le(const std::string& f, std::size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(f[at + static_cast<std::size_t>(i)]);
  return v;
}
void put_le(std::string& f, std::uint32_t v, int n) {
  for (int i = 0; i < n; ++i) f += static_cast<char>(v >> (8 * i) & 0xFF);
}

// A one-strip PackBits TIFF written by libtiff, laid out again as the
// restricted reader's format has it: the directory at offset 8, with
// SubfileType 1, then the strip.
std::string relay_at_offset_8(const std::string& tiff) {
  const std::uint32_t ifd = le(tiff, 4, 4);
  std::uint32_t width = 0, height = 0, offset = 0, count = 0;
  for (std::uint32_t i = 0; i < le(tiff, ifd, 2); ++i) {
    const std::size_t e = ifd + 2 + 12 * i;
    const std::uint32_t tag = le(tiff, e, 2), type = le(tiff, e + 2, 2), value = le(tiff, e + 8, type == 3 ? 2 : 4);
    if (tag == 256) width = value;
    if (tag == 257) height = value;
    if (tag == 273) offset = value;
    if (tag == 279) count = value;
  }
  const std::pair<std::uint32_t, std::uint32_t> tags[] = {{255, 1}, {256, width}, {257, height}, {258, 1}, {259, 32773},
                                                          {262, 1}, {273, 0},     {277, 1},      {278, height},
                                                          {279, count}, {284, 1}};
  const std::uint32_t data_at = 8 + 2 + 12 * 11 + 4;
  std::string out = "II*";
  out += '\0';
  put_le(out, 8, 4);
  put_le(out, 11, 2);
  for (auto [tag, value] : tags) {
    put_le(out, tag, 2);
    put_le(out, 4, 2);  // LONG
    put_le(out, 1, 4);
    put_le(out, tag == 273 ? data_at : value, 4);
  }
  put_le(out, 0, 4);
  return out + tiff.substr(offset, count);
}

// The pattern as the preview must show it at (0, 0) of a white screen:
// rows 1, 1 + dv, ... and every dh-th pixel of K bytes.
host::GraphicsScreen expected_pattern(const bv::preview::PageGeometry& page) {
  auto s = bvtest::white_screen();
  const int dh = page.dots_per_pixel_h, dv = page.dots_per_pixel_v;
  const long k = bv::round_half_even(38.0 / dh - 1);
  for (int r = 0; r * dv < 40; ++r)
    for (int j = 0; j < 8 * k; ++j)
      if (pattern_black((j + 1) * dh - 1, r * dv)) s.set_pixel(j, r, 0);
  return s;
}

TEST(PictureReaders, ToolMadeTiffsThroughBothReadersPlotThePattern) {
  if (!tools_available()) GTEST_SKIP() << "ImageMagick or tiffcp is missing (./run installs them)";
  bvtest::TempDir dir;
  dir.write("pattern.pbm", pattern_pbm());
  bvtest::RunOptions o;
  o.cwd = dir.path();
  auto made = bvtest::run_program("/bin/sh",
                                  {"-c",
                                   "convert pattern.pbm -monochrome -compress RLE magick.tif && "
                                   "tiffcp -c packbits -r 1000 magick.tif packbits.tif && "
                                   "tiffcp -c g4 magick.tif g4.tif"},
                                  o);
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string relaid = relay_at_offset_8(dir.read("packbits.tif"));
  ASSERT_EQ(bv::preview::read_tiff_directory(relaid).verdict, bv::preview::TiffVerdict::Restricted);

  PreviewPage page;
  const auto expected = expected_pattern(page.page);
  for (const std::string name : {"relaid", "magick.tif", "packbits.tif", "g4.tif"}) {
    const std::string file = name == "relaid" ? relaid : dir.read(name);
    if (name != "relaid") {
      EXPECT_EQ(bv::preview::read_tiff_directory(file).verdict, bv::preview::TiffVerdict::Unsupported)
          << name << ": the directory is not at offset 8, so libtiff reads it";
    }
    auto rows = bv::preview::picture_rows(file, false);
    ASSERT_TRUE(rows) << name;
    PreviewPage p;
    auto canvas = p.canvas();
    bv::preview::draw_picture_rows(*rows, canvas, 0, 0);
    EXPECT_EQ(p.art(0, 0, 40, 6), bvtest::screen_art(expected, 0, 0, 40, 6)) << name;
  }
}

TEST(PictureReaders, PcxOfOnePlaneOfOneBit) {
  // 24 x 2 pixels, 4 bytes per line: a run of three 00h and a literal C5h
  // (written as a run of one), then FFh 0Fh F0h 00h as literals and runs.
  std::string pcx(128, '\0');
  pcx[0] = 10, pcx[1] = 5, pcx[2] = 1, pcx[3] = 1;
  pcx[8] = 23;  // Xmax
  pcx[10] = 1;  // Ymax
  pcx[65] = 1;
  pcx[66] = 4;
  pcx += std::string("\xC3\x00\xC1\xC5", 4) + std::string("\xC1\xFF\x0F\xC1\xF0\x00", 6);
  auto rows = bv::preview::read_pcx(pcx);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->width, 24);
  EXPECT_EQ(rows->height, 2);
  Bytes buffer(rows->row_bytes, '\xFF');
  ASSERT_TRUE(rows->next_row(buffer, true));
  EXPECT_EQ(buffer, Bytes("\x00\x00\x00\xC5", 4));
  ASSERT_TRUE(rows->next_row(buffer, true));
  EXPECT_EQ(buffer, Bytes("\xFF\x0F\xF0\x00", 4));
  EXPECT_FALSE(rows->next_row(buffer, true));

  pcx[65] = 3;  // three planes: not drawn
  EXPECT_FALSE(bv::preview::read_pcx(pcx));
  pcx[65] = 1, pcx[3] = 8;  // eight bits a pixel
  EXPECT_FALSE(bv::preview::read_pcx(pcx));
  EXPECT_FALSE(bv::preview::read_pcx(pcx.substr(0, 100)));
}

TEST(PictureReaders, DirectoriesThatAskTooMuchNeverReadOutsideTheFile) {
  auto restricted = [](std::vector<std::pair<std::uint32_t, std::uint32_t>> tags, std::uint32_t strip_count = 1) {
    std::string f = "II*";
    f += '\0';
    put_le(f, 8, 4);
    put_le(f, static_cast<std::uint32_t>(tags.size()), 2);
    for (auto [tag, value] : tags) {
      put_le(f, tag, 2);
      put_le(f, 4, 2);
      put_le(f, tag == 273 ? strip_count : 1, 4);
      put_le(f, value, 4);
    }
    return f;
  };
  const std::vector<std::pair<std::uint32_t, std::uint32_t>> base = {{255, 1}, {256, 300}, {257, 300}, {258, 1},
                                                                     {259, 32773}, {273, 60000}, {277, 1}, {284, 1}};
  // A strip offset past the end: a picture with no rows to read.
  auto t = bv::preview::read_tiff_directory(restricted(base));
  EXPECT_EQ(t.verdict, bv::preview::TiffVerdict::Restricted);
  PreviewPage p;
  auto canvas = p.canvas();
  const std::string past_end = restricted(base);
  bv::preview::draw_picture_rows(bv::preview::restricted_tiff_rows(past_end, t), canvas, 0, 0);
  EXPECT_EQ(p.polls, 0);
  // Several strips, a width above 65535, no SubfileType: libtiff's.
  auto several = base;
  EXPECT_EQ(bv::preview::read_tiff_directory(restricted(several, 0xFFFFFFFF)).verdict,
            bv::preview::TiffVerdict::Unsupported);
  auto wide = base;
  wide[1].second = 65536;
  EXPECT_EQ(bv::preview::read_tiff_directory(restricted(wide)).verdict, bv::preview::TiffVerdict::Unsupported);
  auto plain = base;
  plain.erase(plain.begin());
  EXPECT_EQ(bv::preview::read_tiff_directory(restricted(plain)).verdict, bv::preview::TiffVerdict::Unsupported);
  // A directory that claims more entries than the file holds.
  std::string cut = restricted(base);
  cut[8] = '\x40';
  EXPECT_EQ(bv::preview::read_tiff_directory(cut).verdict, bv::preview::TiffVerdict::Unsupported);
  EXPECT_FALSE(bv::preview::picture_rows(cut, false)) << "libtiff cannot read it either";
}

}  // namespace
