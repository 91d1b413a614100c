/*
 * Writes a PDF to a sink page by page, holding back only what later pages can still change. Each
 * page becomes a stream of drawing operators, image masks for its dots and a page object, while
 * the glyphs it shows are noted for their fonts. The fonts, cut down to those glyphs, follow at
 * the end with the page tree, the catalogue and the table of object positions. Numbers are
 * reserved before their objects are written, so objects can refer forward, and positions are
 * counted as bytes sent plus bytes buffered. Once the sink fails, nothing more is sent and each
 * further page is refused.
 */
#include "render/private/pdf_document.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "render/private/truetype_subset.h"

namespace bv::render {

namespace {

// Rows of dots in one image mask.
constexpr int kBandRows = 256;
// The bytes gathered before they go to the sink.
constexpr std::size_t kSendAt = 256 * 1024;
// zlib's level for the page streams (made for every page: fast) and the
// fonts (made once).
constexpr int kPageCompression = 1;
constexpr int kFontCompression = 6;

// A glyph this near the pen (page units, 1/14400 inch) is shown where the
// pen stands.
constexpr double kClose = 0.5;

// A glyph's width in the font's /W array, in 1/1000 em with three decimals.
double pdf_width(double natural_em) { return std::round(natural_em * 1e6) / 1e3; }

// A number in the content stream: at most `decimals` decimals, no
// trailing zeros, then a space.
void put(std::string& out, double value, int decimals = 2) {
  // Works in whole hundredths or thousandths, since PDF has no exponent notation: 12.5 gives
  // "12.5", and -0.004 rounds to a plain "0" without a sign.
  const long long scale = decimals == 3 ? 1000 : 100;
  // Written as a negated comparison so that NaN is caught as well. The limit keeps the scaled
  // value within a long long.
  if (!(std::abs(value) < 1e12)) value = 0;
  long long scaled = std::llround(value * static_cast<double>(scale));
  if (scaled < 0) {
    out += '-';
    scaled = -scaled;
  }
  char buffer[24];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, scaled / scale);
  out.append(buffer, end);
  long long fraction = scaled % scale;
  if (fraction != 0) {
    out += '.';
    // Takes digits from the left until nothing remains: 7 hundredths give ".07", and 50 give ".5".
    for (long long digit = scale / 10; digit > 0 && fraction != 0; digit /= 10) {
      out += static_cast<char>('0' + fraction / digit);
      fraction %= digit;
    }
  }
  out += ' ';
}
void put(std::string& out, std::string_view word) {
  out += word;
  out += ' ';
}

// A glyph number in a literal string: two bytes, the ones a string gives
// a meaning to escaped (a lone CR would be read as a line end).
void put_glyph(std::string& out, unsigned glyph) {
  // Glyph 40 is 00 28, and 28 is an opening bracket, so it goes out as 00, a backslash, then 28.
  for (const unsigned byte : {glyph >> 8 & 0xFF, glyph & 0xFF}) {
    if (byte == '(' || byte == ')' || byte == '\\') {
      out += '\\';
    } else if (byte == '\r') {
      out += "\\r";
      // The two characters of the escape stand for the byte, which must not follow them.
      continue;
    }
    out += static_cast<char>(byte);
  }
}

// Four digits, with leading zeros: 0x41 gives 0041.
void put_hex4(std::string& out, unsigned value) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

// The font and the width (in ems) a glyph is shown with.
struct FontGlyph {
  // The index in the document's list of fonts, also the number in its /F name.
  int font = 0;
  double width = 0;
};

// The marks of one page as PDF operators, in page units with y growing
// downwards (the page's own space); text in runs shown by TJ, each glyph
// moved to its place from where the one before left the pen. `UseGlyph`
// takes (face, glyph, natural advance, character) to a FontGlyph.
template <typename UseGlyph>
class PageContent {
 public:
  PageContent(std::string& out, FontFaces& faces, UseGlyph use_glyph)
      : out_(out), faces_(faces), use_glyph_(std::move(use_glyph)) {}

  // Goes on with the open string while font, scales and baseline stay the same. On any change it
  // closes the string and sets a new text matrix, which places the glyph outright.
  void glyph(const GlyphMark& glyph) {
    const std::optional<GlyphShape> shape = faces_.shape(glyph);
    if (!shape) return;
    const FontGlyph used = use_glyph_(shape->face, shape->index, shape->natural_em, glyph.code);
    const int font = used.font;
    const double width = used.width;
    if (!in_text_) {
      end_fill();
      put(out_, "BT");
      in_text_ = true;
      // Makes the next step name the font again in each new text object.
      font_ = -1;
    }
    double glyph_x = glyph.x;
    // A scale of 0 or less is never continued, because the move below divides by x_scale_.
    const bool placed = x_scale_ > 0 && font == font_ && shape->x_scale == x_scale_ && shape->y_scale == y_scale_ &&
                        shape->baseline == baseline_ && in_show_;
    if (!placed) {
      end_show();
      if (font != font_) {
        out_ += "/F" + std::to_string(font) + " 1 Tf ";
        font_ = font;
      }
      x_scale_ = shape->x_scale;
      y_scale_ = shape->y_scale;
      baseline_ = shape->baseline;
      // The font size is 1, so the matrix alone carries the scales. The y scale is negated because
      // the page's y grows downwards and the glyphs would otherwise stand on their heads.
      put(out_, x_scale_);
      put(out_, "0 0");
      put(out_, -y_scale_);
      put(out_, glyph.x);
      put(out_, baseline_);
      out_ += "Tm [(";
      in_show_ = true;
    } else if (std::abs(pen_ - glyph.x) >= kClose) {
      // Moved from where the pen stands, in thousandths of the text space.
      out_ += ") ";
      // TJ subtracts its numbers, so a move to the right is negative: from a pen at 1000 to a
      // glyph at 1100 with a scale of 200 it is -500.
      put(out_, (pen_ - glyph.x) / x_scale_ * 1000);
      out_ += '(';
    } else {
      // The glyph is counted where it is really shown, so small offsets do not pile up: if each
      // glyph would fall 0.3 units further off, the second is already 0.6 off and gets a move.
      glyph_x = pen_;
    }
    put_glyph(out_, shape->index);
    // Where a reader's pen stands after the glyph.
    pen_ = glyph_x + width * x_scale_;
  }

  // The text object has to be closed first, as paths may not be drawn inside one. White is a share
  // of 0, grey its own ink held between 0 and 1, and black and hatching 1.
  void rect(RectMark rect) {
    end_text();
    const double share = rect.fill == Fill::White ? 0 : rect.fill == Fill::Grey ? std::clamp(rect.ink, 0.0, 1.0) : 1;
    // The colour is written only when it changes; a share of 0.25 gives "0.75 g".
    if (share != fill_ink_) {
      put(out_, 1 - share);
      put(out_, "g");
      fill_ink_ = share;
    }
    if (rect.fill == Fill::CrossHatch) return hatch(rect);
    put(out_, rect.x);
    put(out_, rect.y);
    put(out_, rect.width);
    put(out_, rect.height);
    put(out_, "re f");
  }

  // An image fills the unit square with its top row at y = 1. The negative height and the offset y
  // + height put that row at y, the upper edge on a page whose y grows downwards.
  void image(int number, double x, double y, double width, double height) {
    end_text();
    // An image mask is painted in the fill colour, which a grey or white rectangle may have
    // changed.
    end_fill();
    put(out_, "q");
    put(out_, width);
    put(out_, "0 0");
    put(out_, -height);
    put(out_, x);
    put(out_, y + height);
    out_ += "cm /I" + std::to_string(number) + " Do Q ";
  }

  // Has to follow the last glyph of a page as well, or the string and the text object would be
  // left open.
  void end_text() {
    end_show();
    if (in_text_) put(out_, "ET");
    in_text_ = false;
  }

 private:
  void end_show() {
    if (in_show_) out_ += ")] TJ ";
    in_show_ = false;
  }
  // Text and dots are black.
  void end_fill() {
    if (fill_ink_ == 1) return;
    put(out_, "0 g");
    fill_ink_ = 1;
  }
  // Draws the same lines as stroke_hatch, as operators. The rectangle becomes the clip for the
  // lines, and q and Q keep the clip, the line width and the stroke colour to this hatch. The fill
  // colour was set before q, so fill_ink_ still holds after Q.
  void hatch(const RectMark& rect) {
    put(out_, "q");
    put(out_, rect.x);
    put(out_, rect.y);
    put(out_, rect.width);
    put(out_, rect.height);
    put(out_, "re W n 0 G");
    put(out_, kHatchLine);
    put(out_, "w");
    const auto line = [&](double x0, double y0, double x1, double y1) {
      put(out_, x0);
      put(out_, y0);
      put(out_, "m");
      put(out_, x1);
      put(out_, y1);
      put(out_, "l");
    };
    const bool rows = rect.hatch == Hatch::Horizontal || rect.hatch == Hatch::Square;
    const bool columns = rect.hatch == Hatch::Vertical || rect.hatch == Hatch::Square;
    const bool rising = rect.hatch == Hatch::Rising || rect.hatch == Hatch::Diagonal;
    const bool falling = rect.hatch == Hatch::Falling || rect.hatch == Hatch::Diagonal;
    // Lines on a grid fixed to the page, so neighbouring rectangles match.
    if (rows)
      for (double y = std::ceil(rect.y / kHatchSpacing) * kHatchSpacing; y < rect.y + rect.height; y += kHatchSpacing)
        line(rect.x, y, rect.x + rect.width, y);
    if (columns)
      for (double x = std::ceil(rect.x / kHatchSpacing) * kHatchSpacing; x < rect.x + rect.width; x += kHatchSpacing)
        line(x, rect.y, x, rect.y + rect.height);
    // Each line runs from the top edge to the bottom edge; the clip trims the parts beyond the
    // sides.
    if (rising)  // x + y = sum
      for (double sum = std::ceil((rect.x + rect.y) / kHatchSpacing) * kHatchSpacing;
           sum < rect.x + rect.width + rect.y + rect.height; sum += kHatchSpacing)
        line(sum - rect.y, rect.y, sum - rect.y - rect.height, rect.y + rect.height);
    if (falling)  // x - y = difference
      for (double difference = std::ceil((rect.x - rect.y - rect.height) / kHatchSpacing) * kHatchSpacing;
           difference < rect.x + rect.width - rect.y; difference += kHatchSpacing)
        line(difference + rect.y, rect.y, difference + rect.y + rect.height, rect.y + rect.height);
    put(out_, "S Q");
  }

  std::string& out_;
  FontFaces& faces_;
  UseGlyph use_glyph_;
  bool in_text_ = false;
  bool in_show_ = false;
  // The font last named in the open text object, or -1 when none has been.
  int font_ = -1;
  double x_scale_ = 0;
  double y_scale_ = 0;
  double baseline_ = 0;
  // Where the reader's pen stands in page units; it has a meaning only while a string is open.
  double pen_ = 0;
  // Starts at 1 because a PDF page begins with black as its fill colour.
  double fill_ink_ = 1;
};

}  // namespace

// One zlib stream for each level, reset for every PDF stream: setting one
// up anew for every page cost more than compressing the page.
struct PdfDocument::Deflater {
  z_stream page{};
  z_stream font{};
  Deflater() {
    deflateInit(&page, kPageCompression);
    deflateInit(&font, kFontCompression);
  }
  ~Deflater() {
    deflateEnd(&page);
    deflateEnd(&font);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  // Compresses a whole buffer in one call. deflateBound gives room for the worst case, so Z_FINISH
  // can end the stream without a second round.
  static std::string deflated(z_stream& stream, const std::string& data) {
    deflateReset(&stream);
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    // zlib takes a pointer that is not const but only reads the input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) return {};
    // The reset put total_out back to zero, so it counts this stream alone.
    out.resize(stream.total_out);
    return out;
  }
};

// Defined here because the unique_ptr needs the complete Deflater to destroy it.
PdfDocument::~PdfDocument() = default;

PdfDocument::PdfDocument(FontFaces& faces, Sink sink)
    : faces_(faces), sink_(std::move(sink)), deflater_(std::make_unique<Deflater>()) {
  // The four bytes above 127 in the comment line tell programs that the file is binary.
  out_ = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n";
  // These two must be the first numbers taken: each page names 2 as its parent, and the trailer
  // names 1 as the root, both as fixed text.
  new_object();  // 1: the catalogue
  new_object();  // 2: the page tree
}

// Only reserves a number, with 0 as its position until begin_object sets it. Other objects can
// name it in the meantime, but it has to be written before finish makes the table.
int PdfDocument::new_object() {
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size()) - 1;
}

void PdfDocument::begin_object(int number) {
  // With 262144 bytes sent and 100 in the buffer, the object starts at byte 262244. This must be
  // taken before its first characters are added.
  offsets_[static_cast<std::size_t>(number)] = sent_ + out_.size();
  out_ += std::to_string(number) + " 0 obj\n";
}

// /Length counts the data as passed in, already compressed. length1 is the size of a font file
// before compression, and 0 leaves the entry out.
void PdfDocument::write_stream(int number, const std::string& dictionary, const std::string& data,
                               std::size_t length1) {
  begin_object(number);
  out_ += "<< " + dictionary + " /Filter /FlateDecode /Length " + std::to_string(data.size());
  if (length1 > 0) out_ += " /Length1 " + std::to_string(length1);
  out_ += " >>\nstream\n";
  out_ += data;
  out_ += "\nendstream\nendobj\n";
}

// After the first failure the sink is not called again. The buffer is emptied and its bytes
// counted in either case.
bool PdfDocument::flush() {
  if (!failed_ && !out_.empty()) failed_ = !sink_(out_);
  sent_ += out_.size();
  out_.clear();
  return !failed_;
}

// Fonts are only added at the end, so an index stays good as a font's name on all pages. The
// font's object number is reserved now, and the object is written by finish.
std::size_t PdfDocument::font_for(FT_Face face) {
  for (std::size_t index = 0; index < fonts_.size(); ++index)
    if (fonts_[index].face == face) return index;
  EmbeddedFont font;
  font.face = face;
  font.object = new_object();
  fonts_.push_back(std::move(font));
  return fonts_.size() - 1;
}

// Image objects go into the output while the drawing operators gather in content_, which is
// written after them, followed by the page object. True can mean that the bytes are merely
// buffered: a failed write may show up with a later page or in finish.
bool PdfDocument::add_page(const Page& page) {
  if (failed_) return false;
  content_.clear();
  // A page unit is 0.01 point. The negative y scale and the offset by the page's height put the
  // origin at the top left, with y growing downwards.
  content_ += "0.01 0 0 -0.01 0 ";
  put(content_, page.height / kUnitsPerPoint);
  content_ += "cm ";
  std::set<std::size_t> fonts_used;
  FT_Face last_face = nullptr;
  std::size_t last_font = 0;
  PageContent content(content_, faces_, [&](FT_Face face, FT_UInt index, double natural_em, char32_t code) {
    // Text mostly stays in one face, so the search and the set are skipped while it does.
    if (face != last_face) {
      last_face = face;
      last_font = font_for(face);
      fonts_used.insert(last_font);
    }
    // Looked up anew for each glyph, as font_for may have moved the fonts by adding one.
    EmbeddedFont& font = fonts_[last_font];
    if (index >= font.widths.size()) {
      // A width of -1 marks a glyph that has not been shown; write_font leaves those out.
      font.widths.resize(index + 1, -1);
      font.characters.resize(index + 1, 0);
    }
    // The first use settles both width and character. If another character later shows the same
    // glyph, copied text still gives the first one.
    if (font.widths[index] < 0) {
      font.widths[index] = pdf_width(natural_em);
      font.characters[index] = code;
    }
    // Handed back from the stored thousandths, so the pen moves by the same rounded width that /W
    // will hold.
    return FontGlyph{static_cast<int>(last_font), font.widths[index] / 1000};
  });
  // Marks far off the sheet are not drawn; rectangles are cut to it.
  const auto near_the_sheet = [&page](double x, double y) {
    return x > -page.width && x < 2 * page.width && y > -page.height && y < 2 * page.height;
  };
  // As in page.order the marks are named only by kind, each list needs its own counter, which
  // steps on for marks that are not drawn too.
  std::size_t next_glyph = 0, next_rect = 0;
  for (MarkKind kind : page.order) {
    if (kind == MarkKind::Glyph) {
      const GlyphMark& glyph = page.glyphs[next_glyph++];
      if (near_the_sheet(glyph.x, glyph.baseline)) content.glyph(glyph);
      continue;
    }
    RectMark rect = page.rects[next_rect++];
    // Taken from the uncut rectangle, before x and y are moved onto the sheet.
    const double right = std::min(rect.x + rect.width, page.width),
                 bottom = std::min(rect.y + rect.height, page.height);
    rect.x = std::max(rect.x, 0.0);
    rect.y = std::max(rect.y, 0.0);
    rect.width = right - rect.x;
    rect.height = bottom - rect.y;
    if (rect.width > 0 && rect.height > 0) content.rect(rect);
  }
  // Closes the text of a page that ends in glyphs and has no dots.
  content.end_text();

  // The dots: one image mask per band of rows that hold any, cut to the
  // columns that do; 1 bits are ink.
  std::vector<std::pair<int, int>> images;  // number, object
  const PageDots& dots = page.dots;
  const int row_bytes = (dots.columns() + 7) / 8;
  for (int band = 0; !dots.blank() && band < dots.rows(); band += kBandRows) {
    const int band_end = std::min(dots.rows(), band + kBandRows);
    // An inside-out box: a band without ink keeps first_row at band_end and is passed over below.
    int first_byte = row_bytes, last_byte = 0, first_row = band_end, last_row = band;
    for (int row = band; row < band_end; ++row) {
      const std::uint8_t* bits = dots.row(row);
      if (bits == nullptr) continue;
      int first = 0, last = row_bytes;
      while (first < row_bytes && bits[first] == 0) ++first;
      if (first == row_bytes) continue;
      while (last > first && bits[last - 1] == 0) --last;
      first_byte = std::min(first_byte, first);
      last_byte = std::max(last_byte, last);
      first_row = std::min(first_row, row);
      last_row = row + 1;
    }
    if (first_row >= last_row) continue;
    const int width = last_byte - first_byte, height = last_row - first_row;
    // Rows are packed without padding, as a PDF image wants them. Rows that hold no dots stay
    // zero.
    std::string samples(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), '\0');
    for (int row = first_row; row < last_row; ++row)
      if (const std::uint8_t* bits = dots.row(row))
        std::copy(bits + first_byte, bits + last_byte,
                  samples.begin() + static_cast<std::ptrdiff_t>(row - first_row) * width);
    const int object = new_object();
    // The /I number counts within this page, while the object number counts through the whole
    // document.
    const int number = static_cast<int>(images.size());
    images.emplace_back(number, object);
    // An image mask normally paints where bits are 0, so /Decode turns that round. PDF reads the
    // highest bit first, like the page's rows, so no bits need reversing.
    write_stream(object,
                 "/Type /XObject /Subtype /Image /Width " + std::to_string(width * 8) + " /Height " +
                     std::to_string(height) + " /ImageMask true /BitsPerComponent 1 /Decode [1 0]",
                 Deflater::deflated(deflater_->page, samples));
    // From dots to page units: with first_byte = 2 and dots 24 units wide, x is 2 * 8 * 24 = 384.
    content.image(number, first_byte * 8 * dots.dot_width(), first_row * dots.dot_height(),
                  width * 8 * dots.dot_width(), height * dots.dot_height());
  }

  const int content_object = new_object();
  // Only now is the content complete, since the images above added their operators to it.
  write_stream(content_object, "", Deflater::deflated(deflater_->page, content_));
  const int page_object = new_object();
  page_objects_.push_back(page_object);
  begin_object(page_object);
  // The sheet to a thousandth of a point: A4 is 595.276 points wide, which
  // a viewer rounded to hundredths would take for another size.
  out_ += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
  put(out_, page.width / kUnitsPerPoint, 3);
  put(out_, page.height / kUnitsPerPoint, 3);
  out_ += "] /Contents " + std::to_string(content_object) + " 0 R /Resources << /ProcSet [/PDF /Text /ImageB]";
  // Only the fonts shown on this page are listed; their objects do not exist yet and are named by
  // their reserved numbers.
  if (!fonts_used.empty()) {
    out_ += " /Font <<";
    for (std::size_t font : fonts_used)
      out_ += " /F" + std::to_string(font) + " " + std::to_string(fonts_[font].object) + " 0 R";
    out_ += " >>";
  }
  if (!images.empty()) {
    out_ += " /XObject <<";
    for (const auto& [number, object] : images)
      out_ += " /I" + std::to_string(number) + " " + std::to_string(object) + " 0 R";
    out_ += " >>";
  }
  out_ += " >> >>\nendobj\n";
  // Below the threshold nothing is sent and the page counts as added; from there on the result is
  // that of the flush.
  return out_.size() < kSendAt || flush();
}

// Writes a composite font with its descriptor, its font file if there is a subset, and its map to
// characters. It runs after the last page, when the set of glyphs shown is final.
void PdfDocument::write_font(EmbeddedFont& font, std::size_t index) {
  FT_Face face = font.face;
  std::vector<std::pair<FT_UInt, char32_t>> used;
  std::set<FT_UInt> glyphs;
  for (std::size_t glyph = 0; glyph < font.widths.size(); ++glyph)
    if (font.widths[glyph] >= 0) {
      glyphs.insert(static_cast<FT_UInt>(glyph));
      used.emplace_back(static_cast<FT_UInt>(glyph), font.characters[glyph]);
    }
  // A subset is named by six capitals and the font's PostScript name.
  std::string name = "BVAAA";
  // The sixth capital tells the subsets apart: font 0 is BVAAAA and font 1 is BVAAAB.
  name += static_cast<char>('A' + index % 26);
  const char* postscript = FT_Get_Postscript_Name(face);
  name += std::string("+") + (postscript != nullptr ? postscript : "Font");
  // PDF wants font measures in thousandths of an em: with 2048 units per em, an ascender of 1900
  // becomes 928.
  const double per_unit = 1000.0 / face->units_per_EM;
  const auto scaled = [per_unit](long value) {
    return std::to_string(std::lround(static_cast<double>(value) * per_unit));
  };

  // Reserved before anything is written, as the dictionaries refer to one another.
  const int cid_font = new_object(), descriptor = new_object(), to_unicode = new_object();
  const std::optional<std::string> subset = truetype_subset(face, glyphs);
  // Without a subset there is no font file; the descriptor then leaves out /FontFile2, and the
  // font is known by name alone.
  const int file = subset ? new_object() : 0;
  begin_object(font.object);
  out_ += "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding /Identity-H /DescendantFonts [" +
          std::to_string(cid_font) + " 0 R] /ToUnicode " + std::to_string(to_unicode) + " 0 R >>\nendobj\n";
  begin_object(cid_font);
  out_ += "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
          " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
          std::to_string(descriptor) + " 0 R /CIDToGIDMap /Identity /W [";
  // One entry per glyph, such as "36 [556.152 ]". These are the widths the pen was moved by in
  // PageContent.
  for (const auto& [glyph, character] : used) {
    out_ += std::to_string(glyph) + " [";
    put(out_, font.widths[glyph], 3);
    out_ += "] ";
  }
  out_ += "] >>\nendobj\n";
  begin_object(descriptor);
  // 4 marks a symbolic font, 1 a fixed pitch and 64 an italic: an italic of fixed width gets 69.
  const int flags = 4 | (FT_IS_FIXED_WIDTH(face) ? 1 : 0) | ((face->style_flags & FT_STYLE_FLAG_ITALIC) ? 64 : 0);
  out_ += "<< /Type /FontDescriptor /FontName /" + name + " /Flags " + std::to_string(flags) + " /FontBBox [" +
          scaled(face->bbox.xMin) + " " + scaled(face->bbox.yMin) + " " + scaled(face->bbox.xMax) + " " +
          scaled(face->bbox.yMax) + "] /ItalicAngle 0 /Ascent " + scaled(face->ascender) + " /Descent " +
          scaled(face->descender) + " /CapHeight " + scaled(face->ascender) + " /StemV 80";
  if (subset) out_ += " /FontFile2 " + std::to_string(file) + " 0 R";
  out_ += " >>\nendobj\n";
  if (subset) write_stream(file, "", Deflater::deflated(deflater_->font, *subset), subset->size());

  // Which character each glyph shows, for searching and copying the text.
  std::string cmap =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CIDSystemInfo << /Registry (Adobe) /Ordering "
      "(UCS) /Supplement 0 >> def /CMapName /Adobe-Identity-UCS def /CMapType 2 def 1 begincodespacerange <0000> "
      "<FFFF> endcodespacerange\n";
  // A block may hold at most 100 entries and states its count in advance: 250 glyphs make blocks
  // of 100, 100 and 50.
  std::size_t in_block = 0;
  for (auto entry = used.begin(); entry != used.end(); ++entry) {
    if (in_block == 0) {
      const auto left = static_cast<std::size_t>(std::distance(entry, used.end()));
      cmap += std::to_string(std::min<std::size_t>(left, 100)) + " beginbfchar\n";
    }
    cmap += '<';
    put_hex4(cmap, entry->first);
    cmap += "> <";
    const char32_t code = entry->second;
    // Characters beyond 0xFFFF are written as a UTF-16 pair: 0x1F600 less 0x10000 is 0xF600, which
    // gives D83D and DE00.
    if (code >= 0x10000 && code <= 0x10FFFF) {
      put_hex4(cmap, static_cast<unsigned>(0xD800 + ((code - 0x10000) >> 10)));
      put_hex4(cmap, static_cast<unsigned>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      // A value beyond the Unicode range becomes FFFD, the replacement character.
      put_hex4(cmap, static_cast<unsigned>(code <= 0xFFFF ? code : 0xFFFD));
    }
    cmap += ">\n";
    // Ends the block when it is full or the glyphs run out, so the announced count always matches.
    if (++in_block == 100 || std::next(entry) == used.end()) {
      cmap += "endbfchar\n";
      in_block = 0;
    }
  }
  cmap += "endcmap CMapName currentdict /CMap defineresource pop end end\n";
  write_stream(to_unicode, "", Deflater::deflated(deflater_->font, cmap));
}

bool PdfDocument::finish() {
  if (failed_) return false;
  // Comes before the table, since writing a font reserves further object numbers.
  for (std::size_t index = 0; index < fonts_.size(); ++index) write_font(fonts_[index], index);
  // The page tree could not be written earlier, as it lists all the pages. Its position was left
  // open by the constructor, and the file may hold its objects in any order.
  begin_object(2);
  out_ += "<< /Type /Pages /Count " + std::to_string(page_objects_.size()) + " /Kids [";
  for (int page : page_objects_) out_ += std::to_string(page) + " 0 R ";
  out_ += "] >>\nendobj\n";
  begin_object(1);
  out_ += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
  // Taken before "xref" is added, because startxref has to point at that word.
  const std::uint64_t table = sent_ + out_.size();
  // The count includes entry 0, the head of the list of free objects that each table begins with.
  out_ += "xref\n0 " + std::to_string(offsets_.size()) + "\n0000000000 65535 f \n";
  for (std::size_t number = 1; number < offsets_.size(); ++number) {
    char entry[32];
    // Readers find an entry by its number, so each must be exactly 20 bytes: ten digits, five
    // digits, the letter, and the spaces and line end between and after them.
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offsets_[number]));
    out_ += entry;
  }
  out_ += "trailer\n<< /Size " + std::to_string(offsets_.size()) + " /Root 1 0 R >>\nstartxref\n" +
          std::to_string(table) + "\n%%EOF\n";
  return flush();
}

}  // namespace bv::render
