// The TrueType subsets the PDF embeds, read back by FreeType: the glyphs
// used keep their outlines under their own numbers (and a composite glyph
// its parts), every other glyph is empty.
#include "render/private/truetype_subset.h"

#include <gtest/gtest.h>

#include "render/font_library.h"

namespace {

using bv::render::FontLibrary;
using bv::render::FontStyle;

// Owns a FreeType library and one face read from memory. FreeType reads the caller's bytes in
// place, so the string passed in must outlive this object.
struct Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  explicit Face(const std::string& file) {
    FT_Init_FreeType(&library);
    // A font that cannot be opened leaves `face` null, which the test asserts on before using it.
    FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(file.data()), static_cast<FT_Long>(file.size()), 0,
                       &face);
  }
  ~Face() {
    // The face goes first, since it belongs to the library.
    if (face != nullptr) FT_Done_Face(face);
    FT_Done_FreeType(library);
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
};

// The points of a glyph's outline, its parts' points for a composite.
int points(FT_Face face, FT_UInt glyph) {
  // Unscaled loading needs no size set on the face and gives points in font units. A failed load
  // gives -1, which keeps it apart from an empty glyph's 0.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return -1;
  return face->glyph->outline.n_points;
}

bool composite(FT_Face face, FT_UInt glyph) {
  // Without NO_RECURSE FreeType would merge the parts into a plain outline, and the composite
  // format would never show.
  return FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE) == 0 &&
         face->glyph->format == FT_GLYPH_FORMAT_COMPOSITE;
}

TEST(TrueTypeSubset, KeepsTheGlyphsUsedUnderTheirNumbersAndEmptiesTheRest) {
  auto fonts = FontLibrary::open();
  ASSERT_TRUE(fonts.ok()) << fonts.failure().message;
  for (const FontStyle style : {FontStyle{}, FontStyle{bv::render::FaceFamily::Serif, true, true}}) {
    FT_Face original = fonts.value().faces().face_for(style, U'A');
    ASSERT_NE(original, nullptr);
    const FT_UInt a = FT_Get_Char_Index(original, U'A'), box = FT_Get_Char_Index(original, U'%');
    const FT_UInt unused = FT_Get_Char_Index(original, U'Z');
    FT_UInt accented = 0;
    // The last composite found wins; 0 means none was.
    for (char32_t code : {U'\u00E9', U'\u00C5', U'\u00FC', U'\u00F1', U'\u00E7'})
      if (composite(original, FT_Get_Char_Index(original, code))) accented = FT_Get_Char_Index(original, code);
    ASSERT_NE(accented, 0u) << "a composite accented letter in " << original->family_name;

    const auto subset = bv::render::truetype_subset(original, {a, box, accented});
    ASSERT_TRUE(subset);
    Face read(*subset);
    ASSERT_NE(read.face, nullptr) << "FreeType reads the subset";
    EXPECT_EQ(read.face->num_glyphs, original->num_glyphs);
    for (FT_UInt glyph : {a, box, accented}) {
      const int wanted = points(original, glyph);
      // Rules out two failed loads comparing equal at -1.
      EXPECT_GT(wanted, 0);
      EXPECT_EQ(points(read.face, glyph), wanted) << "glyph " << glyph;
    }
    // The original glyph must have points, or the empty one in the subset would prove nothing.
    EXPECT_GT(points(original, unused), 0);
    EXPECT_EQ(points(read.face, unused), 0);
    EXPECT_LT(subset->size(), 60'000u) << "the subset of a few glyphs is small";
  }
}

}  // namespace
