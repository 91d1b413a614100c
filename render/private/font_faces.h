#pragma once
// The FreeType side of the font library: one face per printer face and
// style, each with its DejaVu stand-in for the characters it lacks. Only
// render/private/ sees FreeType.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>

#include "render/page.h"
#include "render/result.h"

namespace bv::render {

// How a glyph mark is drawn: the face and the glyph in it, the scales that
// stretch it to its cell (page units per em, across and down) and the
// baseline it is drawn on. Box drawing and block characters come from the
// cell face and fill their cell.
struct GlyphShape {
  FT_Face face = nullptr;
  FT_UInt index = 0;
  double x_scale = 0;
  double y_scale = 0;
  double baseline = 0;
  double natural_em = 0;  // the glyph's own advance, in ems
};

struct FontFaces {
  // FreeType and every face, the cell face first; a failure names the first
  // font file that is missing.
  static Result<std::unique_ptr<FontFaces>> open();
  ~FontFaces();
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  // The face that draws a character in a style: the Liberation face, or its
  // DejaVu stand-in when the Liberation face lacks it; null when neither has
  // the character.
  FT_Face face_for(const FontStyle& style, char32_t code);
  // DejaVu Sans Mono, whose box drawing characters fill their cell.
  FT_Face cell_face() const { return faces_[kCellFace]; }
  bool is_monospaced(FT_Face face) const { return FT_IS_FIXED_WIDTH(face) != 0; }
  double advance_em(FT_Face face, char32_t code);
  // Empty when no face has the character. The face, glyph and advance of
  // each character in each style are looked up once a run.
  std::optional<GlyphShape> shape(const GlyphMark& glyph);
  // A character's face in a style (or the cell face), its glyph and natural
  // advance in ems; a null face when none has it.
  struct FaceGlyph {
    FT_Face face = nullptr;
    FT_UInt index = 0;
    double natural_em = 0;
  };
  const FaceGlyph& face_glyph(const FontStyle& style, char32_t code, bool cell_filling);

  // The vertical extent of the cell face's box characters, in ems above the
  // baseline (bottom is negative).
  double cell_top_em = 0.75;
  double cell_bottom_em = -0.25;

 private:
  static constexpr std::size_t kFaceCount = 18;
  static constexpr std::size_t kCellFace = 12;  // DejaVu Sans Mono
  FontFaces() = default;
  static std::size_t primary_slot(const FontStyle& style);
  static std::size_t fallback_slot(const FontStyle& style);
  std::optional<Failure> load(std::size_t slot);
  void measure_cell();

  FT_Library library_ = nullptr;
  std::array<FT_Face, kFaceCount> faces_{};
  std::unordered_map<std::uint64_t, double> advances_;
  std::unordered_map<std::uint64_t, FaceGlyph> face_glyphs_;
  // The first 256 characters of each slot (and of the cell face), found
  // without hashing: most of what a page prints.
  static constexpr std::size_t kQuickCodes = 256;
  std::array<std::array<const FaceGlyph*, kQuickCodes>, kFaceCount + 1> quick_{};
};

}  // namespace bv::render
