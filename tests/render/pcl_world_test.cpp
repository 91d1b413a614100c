// The PCL of the streams other programs make: the data-carrying commands by
// the grammar's table, raster planes and relative moves, compression 9,
// raster width, height and start, page registration and page length.
#include <gtest/gtest.h>

#include "render/pcl_raster.h"
#include "render/pcl_reader.h"
#include "tests/render/render_fixture.h"

namespace {

using bvtest::decipoints;
using bvtest::dots;
using bvtest::inches;
using bvtest::kEsc;
using namespace bv::render;
using namespace std::string_literals;

constexpr double kLeft = 75 * 24;
constexpr double kTop = 3600;
constexpr double kHome = kTop + 900;

std::u32string text_of(const Page& page) {
  std::u32string codes;
  for (const GlyphMark& glyph : page.glyphs) codes += glyph.code;
  return codes;
}

// Every command of the table takes its bytes with it, understood or not;
// the rest of the stream prints as it should.
TEST(PclGrammar, EveryDataCommandTakesItsBytesWithIt) {
  for (const PclDataCommand& data : kPclDataCommands) {
    const std::string command = kEsc + data.parameterized + data.group + "3" + data.parameter;
    auto p = bvtest::pcl(kEsc + "E" + command + "\x1B\x0C\x1B" + "OK");
    ASSERT_EQ(p.pages.size(), 1u) << command.substr(1);
    EXPECT_EQ(text_of(p.pages[0]), U"OK") << command.substr(1);
    for (const auto& [name, entry] : p.skipped.entries())
      EXPECT_EQ(entry.bytes, command.size() + 3) << command.substr(1) << ": " << name;
  }
}

TEST(PclGrammar, CommandsThatCarryNoDataTakeNoBytes) {
  // A DeskJet's print mode (ESC &k1W) before a compression mode.
  auto p = bvtest::pcl(kEsc + "E" + kEsc + "&k1W" + kEsc + "*b2MHello\r\n\f");
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_EQ(text_of(p.pages[0]), U"Hello");
  // Planes sent with ESC *b#V are data too, not form feeds.
  p = bvtest::pcl(kEsc + "E" + kEsc + "*t300R" + kEsc + "*r1A" + kEsc + "*b3V\f\f\f" + kEsc + "*b1W\xFF" + kEsc +
                  "*rB\f");
  EXPECT_EQ(p.pages.size(), 1u);
}

// What is not drawn is passed over with exactly its own bytes, and listed.
TEST(PclGrammar, WhatIsNotDrawnIsCountedByItsBytes) {
  const std::string hpgl = kEsc + "%0BIN;SP1;PA10,10;PD20,20;" + kEsc + "%0A";
  const std::string pjl = kEsc + "%-12345X@PJL JOB NAME=\"x\"\r\n@PJL ENTER LANGUAGE=PCL\r\n";
  auto p = bvtest::pcl(pjl + kEsc + "E" + kEsc + "*v1N" + hpgl + "A" + kEsc + "(s2000000W");
  struct Case {
    const char* name;
    long count;
    std::uint64_t bytes;
  } cases[] = {
      {"ESC *v#N", 1, 5},
      {"ESC %#B (HP-GL/2)", 1, hpgl.size() - 4},
      {"ESC (s#W (data too long)", 1, 11},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(p.skipped.entries().count(c.name)) << c.name;
    EXPECT_EQ(p.skipped.entries().at(c.name).count, c.count) << c.name;
    EXPECT_EQ(p.skipped.entries().at(c.name).bytes, c.bytes) << c.name;
  }
  EXPECT_FALSE(p.skipped.entries().count("ESC %#X"));  // the universal exit and its PJL lines are understood
  // Control codes that print nothing are passed over one byte each.
  p = bvtest::pcl(kEsc + "EA" + std::string(3, '\0') + "\x1A" "B");
  EXPECT_EQ(p.skipped.entries().at("control code 00h").bytes, 3u);
  EXPECT_EQ(p.skipped.entries().at("control code 1Ah").bytes, 1u);
  EXPECT_EQ(text_of(p.pages[0]), U"AB");
}

TEST(PclRaster, DecodesCompressedReplacementDeltaRows) {
  struct Case {
    const char* label;
    std::string seed, data, expected;
  } cases[] = {
      {"literal: offset 1, two bytes", std::string(5, '\x11'), "\x09\xAA\xBB", "\x11\xAA\xBB\x11\x11"},
      {"repeated: offset 0, three of a byte", std::string(5, '\x11'), "\x81\xCC", "\xCC\xCC\xCC\x11\x11"},
      {"repeated after literal", std::string(6, '\x11'), std::string("\x00\xAA\xA0\xBB", 4),
       "\xAA\x11\xBB\xBB\x11\x11"},
      {"long offset", std::string(20, '\x11'), std::string("\x78\x02\x77", 3),
       std::string(17, '\x11') + "\x77" + std::string(2, '\x11')},
      {"long count", std::string(12, '\x11'), std::string("\x9F\x01\x55", 3), std::string(12, '\x55')},
      {"nothing sent keeps the seed", std::string(3, '\x11'), "", std::string(3, '\x11')},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> row(c.seed.begin(), c.seed.end());
    ASSERT_TRUE(decode_raster_row(9, c.data, row)) << c.label;
    EXPECT_EQ(std::string(row.begin(), row.end()), c.expected) << c.label;
  }
}

// Planes combine into ink: black where K is set or all of C, M and Y; grey
// of the colour's darkness elsewhere, as a share of the page dots; white
// prints nothing. RGB planes hold the light: no bit is black.
TEST(PclRaster, PlanesCombineIntoInk) {
  const std::string start = kEsc + "E" + kEsc + "*t300R" + kEsc + "*p0x0Y";
  auto share = [](const Page& page, double x) {
    int set = 0;
    for (int row = 0; row < 16; ++row)
      for (int column = 0; column < 16; ++column) set += bvtest::dot_at(page, x + column * 12 + 6, kTop + row * 12 + 6);
    return set / 256.0;
  };
  struct Case {
    const char* label;
    std::string planes;  // ESC *r#U and one row of plane data, 8 dots a byte, repeated 8 rows
    double first, second;  // the ink of the first and the second 8 dots
  } cases[] = {
      {"black", kEsc + "*r1U" + kEsc + "*b2W\xFF\x00"s, 1, 0},
      {"CMY all set, and cyan", kEsc + "*r-3U" + kEsc + "*b2V\xFF\xFF"s + kEsc + "*b2V\xFF\x00"s + kEsc + "*b2W\xFF\x00"s,
       1, 0.3125},
      {"KCMY: K, and magenta", kEsc + "*r-4U" + kEsc + "*b2V\xFF\x00"s + kEsc + "*b2V\x00\x00"s + kEsc + "*b2V\x00\xFF"s +
                                   kEsc + "*b2W\x00\x00"s,
       1, 0.5625},
      {"RGB: no light, and all of it", kEsc + "*r3U" + kEsc + "*b2V\x00\xFF"s + kEsc + "*b2V\x00\xFF"s + kEsc +
                                           "*b2W\x00\xFF"s,
       1, 0},
  };
  for (const Case& c : cases) {
    std::string rows;
    for (int row = 0; row < 8; ++row) rows += c.planes.substr(c.planes.find(kEsc + "*b"));
    auto p = bvtest::pcl(start + c.planes.substr(0, c.planes.find(kEsc + "*b")) + kEsc + "*r0A" + rows + kEsc + "*rB");
    ASSERT_EQ(p.pages.size(), 1u) << c.label;
    EXPECT_DOUBLE_EQ(share(p.pages[0], kLeft), c.first) << c.label;
    EXPECT_DOUBLE_EQ(share(p.pages[0], kLeft + dots(8)), c.second) << c.label;
  }
}

// Rows go where the cursor is: a relative move between two rows moves the
// second; a y offset leaves rows blank; the raster width and height crop;
// ESC *r0A starts at the left edge, ESC *r1A at the cursor.
TEST(PclRaster, RowsGoWhereTheCursorIs) {
  const std::string row = kEsc + "*b1W\xFF";
  struct Case {
    const char* label;
    std::string stream;
    std::vector<bvtest::Stroke> strokes;
  } cases[] = {
      {"a relative move between rows", kEsc + "*p0x0Y" + kEsc + "*r1A" + row + kEsc + "*p+100Y" + row,
       {{kLeft, kTop, dots(8), dots(1)}, {kLeft, kTop + dots(101), dots(8), dots(1)}}},
      {"a y offset", kEsc + "*p0x0Y" + kEsc + "*r1A" + row + kEsc + "*b2Y" + row,
       {{kLeft, kTop, dots(8), dots(1)}, {kLeft, kTop + dots(3), dots(8), dots(1)}}},
      {"the raster width", kEsc + "*p0x0Y" + kEsc + "*r5S" + kEsc + "*r1A" + row, {{kLeft, kTop, dots(5), dots(1)}}},
      {"the raster height", kEsc + "*p0x0Y" + kEsc + "*r1T" + kEsc + "*r1A" + row + row,
       {{kLeft, kTop, dots(8), dots(1)}}},
      {"start at the cursor", kEsc + "*p50x0Y" + kEsc + "*r1A" + row, {{kLeft + dots(50), kTop, dots(8), dots(1)}}},
      {"start at the left edge", kEsc + "*p50x0Y" + kEsc + "*r0A" + row, {{kLeft, kTop, dots(8), dots(1)}}},
      {"75 dots per inch", kEsc + "*t75R" + kEsc + "*p0x0Y" + kEsc + "*r1A" + kEsc + "*b1W\x80",
       {{kLeft, kTop, dots(4), dots(4)}}},
  };
  for (const Case& c : cases) {
    auto p = bvtest::pcl(kEsc + "E" + kEsc + "*t300R" + c.stream + kEsc + "*rB");
    ASSERT_EQ(p.pages.size(), 1u) << c.label;
    const auto strokes = bvtest::strokes(p.pages[0]);
    ASSERT_EQ(strokes.size(), c.strokes.size()) << c.label;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
      EXPECT_DOUBLE_EQ(strokes[i].x, c.strokes[i].x) << c.label << " " << i;
      EXPECT_DOUBLE_EQ(strokes[i].y, c.strokes[i].y) << c.label << " " << i;
      EXPECT_DOUBLE_EQ(strokes[i].width, c.strokes[i].width) << c.label << " " << i;
      EXPECT_DOUBLE_EQ(strokes[i].height, c.strokes[i].height) << c.label << " " << i;
    }
  }
}

// The registration commands move the logical page (and so everything on
// it) by decipoints from its place; a reset puts it back.
TEST(PclPage, RegistrationMovesTheLogicalPage) {
  struct Case {
    const char* label;
    std::string stream;
    double x, y;
  } cases[] = {
      {"none", "", kLeft, kHome},
      {"left offset", kEsc + "&l-180U", 0, kHome},
      {"top offset", kEsc + "&l36Z", kLeft, kHome + decipoints(36)},
      {"both, the last of each", kEsc + "&l100u-20Z" + kEsc + "&l50U", kLeft + decipoints(50), kHome - decipoints(20)},
      {"kept over a page size", kEsc + "&l-180U" + kEsc + "&l2A", 0, kHome},
      {"gone after a reset", kEsc + "&l-180u36Z" + kEsc + "E", kLeft, kHome},
  };
  for (const Case& c : cases) {
    auto p = bvtest::pcl(kEsc + "E" + c.stream + "A");
    ASSERT_EQ(p.pages.size(), 1u) << c.label;
    EXPECT_DOUBLE_EQ(p.pages[0].glyphs[0].x, c.x) << c.label;
    EXPECT_DOUBLE_EQ(p.pages[0].glyphs[0].baseline, c.y) << c.label;
    EXPECT_EQ(p.skipped.total(), 0) << c.label;
  }
  // Raster rows move with it.
  auto p = bvtest::pcl(kEsc + "E" + kEsc + "&l-180u36Z" + kEsc + "*t300R" + kEsc + "*p0x0Y" + kEsc + "*r1A" + kEsc +
                       "*b1W\x80" + kEsc + "*rB");
  const auto strokes = bvtest::strokes(p.pages[0]);
  ASSERT_EQ(strokes.size(), 1u);
  EXPECT_DOUBLE_EQ(strokes[0].x, 0);
  EXPECT_DOUBLE_EQ(strokes[0].y, kTop + decipoints(36));
}

// ESC &l#P: the page length in lines chooses the shortest paper that holds
// them, in the line spacing of the moment.
TEST(PclPage, PageLengthChoosesThePaper) {
  struct Case {
    std::string stream;
    double height;
  } cases[] = {
      {kEsc + "&l66P", inches(11)},
      {kEsc + "&l84P", inches(14)},
      {kEsc + "&l70P", 297 * 7200 / 25.4},
      {kEsc + "&l8d88P", inches(11)},
  };
  for (const Case& c : cases) {
    auto p = bvtest::pcl(kEsc + "E" + kEsc + "&l2A" + c.stream + "A");
    ASSERT_EQ(p.pages.size(), 1u) << c.stream.substr(1);
    EXPECT_NEAR(p.pages[0].height, c.height, 1e-6) << c.stream.substr(1);
  }
}

}  // namespace
