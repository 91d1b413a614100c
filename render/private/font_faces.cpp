#include "render/private/font_faces.h"

#include <string>
#include <utility>

#include "render/font_library.h"
#include "render/symbol_sets.h"

namespace bv::render {

namespace {

struct FaceFile {
  const char* folder;
  const char* file;
  const char* package;
};

constexpr const char* kLiberation = "/usr/share/fonts/truetype/liberation2/";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// Slots 0..11: family x bold x italic; 12..17: the DejaVu stand-ins by
// family and bold (fonts-dejavu-core has no italics).
constexpr std::array<FaceFile, 18> kFaceFiles = {{
    {kLiberation, "LiberationMono-Regular.ttf", "fonts-liberation2"},
    {kLiberation, "LiberationMono-Italic.ttf", "fonts-liberation2"},
    {kLiberation, "LiberationMono-Bold.ttf", "fonts-liberation2"},
    {kLiberation, "LiberationMono-BoldItalic.ttf", "fonts-liberation2"},
    {kLiberation, "LiberationSans-Regular.ttf", "fonts-liberation2"},
    {kLiberation, "LiberationSans-Italic.ttf", "fonts-liberation2"},
    {kLiberation, "LiberationSans-Bold.ttf", "fonts-liberation2"},
    {kLiberation, "LiberationSans-BoldItalic.ttf", "fonts-liberation2"},
    {kLiberation, "LiberationSerif-Regular.ttf", "fonts-liberation2"},
    {kLiberation, "LiberationSerif-Italic.ttf", "fonts-liberation2"},
    {kLiberation, "LiberationSerif-Bold.ttf", "fonts-liberation2"},
    {kLiberation, "LiberationSerif-BoldItalic.ttf", "fonts-liberation2"},
    {kDejaVu, "DejaVuSansMono.ttf", "fonts-dejavu-core"},
    {kDejaVu, "DejaVuSansMono-Bold.ttf", "fonts-dejavu-core"},
    {kDejaVu, "DejaVuSans.ttf", "fonts-dejavu-core"},
    {kDejaVu, "DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
    {kDejaVu, "DejaVuSerif.ttf", "fonts-dejavu-core"},
    {kDejaVu, "DejaVuSerif-Bold.ttf", "fonts-dejavu-core"},
}};

constexpr char32_t kBoxVertical = 0x2502;

// The slot arithmetic needs the enum values to follow the table's order: monospaced, sans, serif.
std::size_t family_index(FaceFamily family) { return static_cast<std::size_t>(family); }

}  // namespace

Result<std::unique_ptr<FontFaces>> FontFaces::open() {
  std::unique_ptr<FontFaces> faces(new FontFaces());
  if (FT_Init_FreeType(&faces->library_) != 0) {
    // A null library tells the destructor that there is nothing to shut down.
    faces->library_ = nullptr;
    return Failure{"bvrender: FreeType could not start"};
  }
  // Loaded ahead of the rest because measure_cell needs it; the loop below reaches this slot
  // again, and load returns at once for a filled one.
  if (std::optional<Failure> missing = faces->load(kCellFace)) return *missing;
  faces->measure_cell();
  for (std::size_t slot = 0; slot < kFaceCount; ++slot)
    if (std::optional<Failure> missing = faces->load(slot)) return *missing;
  return faces;
}

void FontFaces::measure_cell() {
  FT_Face cell = cell_face();
  const FT_UInt index = FT_Get_Char_Index(cell, kBoxVertical);
  // Unscaled loading gives the box in font units, so a top of 1536 in a face of 2048 units per em
  // is 0.75 em. If the glyph is missing or fails to load, the default extents stay in force.
  if (index != 0 && FT_Load_Glyph(cell, index, FT_LOAD_NO_SCALE) == 0) {
    FT_BBox box;
    FT_Outline_Get_CBox(&cell->glyph->outline, &box);
    const double em = cell->units_per_EM;
    cell_top_em = static_cast<double>(box.yMax) / em;
    cell_bottom_em = static_cast<double>(box.yMin) / em;
  }
}

FontFaces::~FontFaces() {
  // Faces go before the library, because shutting FreeType down frees any face still open. Slots
  // are null when open failed part way.
  for (FT_Face face : faces_)
    if (face != nullptr) FT_Done_Face(face);
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

std::optional<Failure> FontFaces::load(std::size_t slot) {
  if (faces_[slot] != nullptr) return std::nullopt;
  const FaceFile& file = kFaceFiles[slot];
  const std::string path = std::string(file.folder) + file.file;
  if (FT_New_Face(library_, path.c_str(), 0, &faces_[slot]) != 0) {
    faces_[slot] = nullptr;
    return Failure{"bvrender: font " + path + " not found (Debian package " + file.package + ")"};
  }
  return std::nullopt;
}

std::size_t FontFaces::primary_slot(const FontStyle& style) {
  // Bold serif gives 2 * 4 + 2 = 10, the slot of LiberationSerif-Bold.ttf. Reordering the table
  // breaks this sum.
  return family_index(style.family) * 4 + (style.bold ? 2 : 0) + (style.italic ? 1 : 0);
}

std::size_t FontFaces::fallback_slot(const FontStyle& style) {
  // Bold sans gives 12 + 1 * 2 + 1 = 15, DejaVuSans-Bold.ttf; italic is ignored.
  return kCellFace + family_index(style.family) * 2 + (style.bold ? 1 : 0);
}

FT_Face FontFaces::face_for(const FontStyle& style, char32_t code) {
  FT_Face primary = faces_[primary_slot(style)];
  // FreeType returns glyph index 0 for a character the face lacks.
  if (FT_Get_Char_Index(primary, code) != 0) return primary;
  FT_Face fallback = faces_[fallback_slot(style)];
  if (FT_Get_Char_Index(fallback, code) != 0) return fallback;
  FT_Face cell = cell_face();
  return FT_Get_Char_Index(cell, code) != 0 ? cell : nullptr;
}

double FontFaces::advance_em(FT_Face face, char32_t code) {
  std::size_t slot = 0;
  while (slot < kFaceCount && faces_[slot] != face) ++slot;
  // The slot sits above the 32 bits of the character, so keys cannot collide: slot 10 with 'A'
  // (0x41) is 0xA00000041.
  const std::uint64_t key = (static_cast<std::uint64_t>(slot) << 32) | code;
  auto found = advances_.find(key);
  if (found != advances_.end()) return found->second;
  // Half an em stands in when the glyph cannot be loaded, and is cached like a measured width.
  double advance = 0.5;
  const FT_UInt index = FT_Get_Char_Index(face, code);
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
    advance = static_cast<double>(face->glyph->advance.x) / face->units_per_EM;
  advances_.emplace(key, advance);
  return advance;
}

const FontFaces::FaceGlyph& FontFaces::face_glyph(const FontStyle& style, char32_t code, bool cell_filling) {
  // The style's slot, or one past the slots for the cell face.
  const std::size_t slot = cell_filling ? kFaceCount : primary_slot(style);
  // Two caches work together: the map owns every entry, and the array holds pointers into it for
  // codes below 256.
  const FaceGlyph** quick = code < kQuickCodes ? &quick_[slot][code] : nullptr;
  if (quick != nullptr && *quick != nullptr) return **quick;
  const std::uint64_t key = (std::uint64_t{slot} << 32) | code;
  auto found = face_glyphs_.find(key);
  if (found != face_glyphs_.end()) return found->second;
  FaceGlyph made;
  made.face = cell_filling ? cell_face() : face_for(style, code);
  // A character no face has is cached too, with a null face, so the search is not repeated.
  if (made.face != nullptr) {
    made.index = FT_Get_Char_Index(made.face, code);
    made.natural_em = advance_em(made.face, code);
  }
  // References to elements of an unordered_map survive rehashing, which keeps the quick_ pointers
  // and returned references valid; erasing entries would leave them dangling.
  const FaceGlyph& kept = face_glyphs_.emplace(key, made).first->second;
  if (quick != nullptr) *quick = &kept;
  return kept;
}

std::optional<GlyphShape> FontFaces::shape(const GlyphMark& glyph) {
  const bool cell_filling = is_cell_filling(glyph.code);
  const FaceGlyph& found = face_glyph(glyph.style, glyph.code, cell_filling);
  if (found.face == nullptr) return std::nullopt;
  GlyphShape shape{found.face, found.index, glyph.em, glyph.em, glyph.baseline, found.natural_em};
  // Both widths must be positive, which also rules out dividing by a zero advance.
  const bool stretched = glyph.advance > 0 && found.natural_em > 0;
  if (cell_filling) {
    if (stretched) shape.x_scale = glyph.advance / found.natural_em;
    shape.y_scale = glyph.em / (cell_top_em - cell_bottom_em);
    // Makes the box glyph span exactly 0.75 em above the mark's baseline to 0.25 em below it, so
    // boxes on adjoining lines can meet. With em 10, extents 0.9 and -0.35 and baseline 100,
    // y_scale is 10 / 1.25 = 8 and the baseline 100 - 7.5 + 7.2 = 99.7, so the glyph runs from
    // 92.5 to 102.5.
    shape.baseline = glyph.baseline - 0.75 * glyph.em + cell_top_em * shape.y_scale;
  } else if (stretched && glyph.fixed_pitch && is_monospaced(found.face)) {
    shape.x_scale = glyph.advance / found.natural_em;
  }
  return shape;
}

Result<FontLibrary> FontLibrary::open() {
  Result<std::unique_ptr<FontFaces>> faces = FontFaces::open();
  if (!faces.ok()) return faces.failure();
  return FontLibrary(std::move(faces.value()));
}

FontLibrary::FontLibrary(std::unique_ptr<FontFaces> faces) : faces_(std::move(faces)) {}
// Defaulted here, where FontFaces is a complete type, as destroying a unique_ptr to it requires.
FontLibrary::FontLibrary(FontLibrary&&) noexcept = default;
FontLibrary& FontLibrary::operator=(FontLibrary&&) noexcept = default;
FontLibrary::~FontLibrary() = default;

double FontLibrary::advance_em(const FontStyle& style, char32_t code) const {
  // The method is const, yet the lookup may fill the caches behind the pointer, so calls from
  // several threads need a lock.
  const FontFaces::FaceGlyph& found = faces_->face_glyph(style, code, false);
  return found.face == nullptr ? 0.5 : found.natural_em;
}

}  // namespace bv::render
