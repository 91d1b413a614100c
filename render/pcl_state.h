#pragma once
// Everything a PCL printer remembers between two bytes: the page format and
// margins, the cursor, the primary and secondary fonts, the downloads, the
// raster and rectangle settings, and the page being marked. ESC E brings
// all of it back to the defaults (keeping permanent soft fonts).
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "render/page.h"
#include "render/pcl_macros.h"
#include "render/pcl_raster.h"
#include "render/pcl_soft_fonts.h"
#include "render/printer_setup.h"
#include "render/skip_log.h"

namespace bv::render {

inline constexpr int kRoman8 = 8 * 32 + ('U' - 64);

// A font as asked for by its attributes (ESC (s...) or by its ID (ESC (#X).
struct PclFontRequest {
  int symbol_set = kRoman8;
  bool proportional = false;
  double pitch = 10;   // characters per inch
  double height = 12;  // points
  int style = 0;
  int weight = 0;
  int typeface = 4099;    // Courier
  int soft_font_id = -1;  // selected by ID; -1 when chosen by attributes
};

struct PclState {
  PclState(const PrinterSetup& printer_setup, const PageOutput& page_output, SkipLog& skip_log);

  const PrinterSetup& setup;
  const PageOutput& output;
  SkipLog& skipped;

  // Page format. The cursor x counts from the logical page's left edge, the
  // cursor y from its top, which is the sheet's top moved by the top offset
  // registration (ESC &l#Z); the left offset registration (ESC &l#U) moves
  // the logical page across the sheet.
  Paper paper = Paper::Letter;
  bool landscape = false;
  double sheet_width = 0;
  double sheet_height = 0;
  double logical_left = 0;  // from the sheet's left edge
  double logical_top = 0;   // from the sheet's top edge
  double logical_width = 0;
  double left_registration = 0;
  double top_registration = 0;
  double top_margin = 0;
  double text_length = 0;
  double left_margin = 0;
  double right_margin = 0;
  double vmi = 0;
  double hmi = 0;
  double unit = kUnitsPerInch / 300;  // one PCL unit (ESC &u#D)
  bool perforation_skip = true;
  bool wrap = false;
  bool cr_adds_lf = false;
  bool lf_adds_cr = false;
  bool ff_adds_cr = false;
  bool underline = false;
  int copies = 1;

  double x = 0;
  double y = 0;
  double last_advance = 0;
  std::vector<std::pair<double, double>> cursor_stack;

  PclFontRequest fonts[2];
  int active_font = 0;  // 0 primary (SI), 1 secondary (SO)

  double rect_width = 0;
  double rect_height = 0;
  int pattern_id = 0;
  int font_id = 0;    // ESC *c#D
  int char_code = 0;  // ESC *c#E
  SoftFonts soft_fonts;
  PclRaster raster;
  PclMacros macros;
  // Plays bytes through the printer as if they stood in the stream (macros).
  std::function<void(std::string_view)> play;
  // The bytes a passed-over command took from the stream: none inside a
  // macro, whose bytes were counted when it was recorded.
  std::uint64_t stream_bytes(std::uint64_t item_size) const { return macros.depth > 0 ? 0 : item_size; }
  bool playing_overlay = false;

  Page page;
  bool stopped = false;  // no more sheets wanted: the stream is read no further

  void reset();                                               // ESC E, without the eject
  void set_page_format(Paper new_paper, bool new_landscape);  // margins and cursor to their defaults
  void place_logical_page();                                  // after a registration
  void eject(bool blank_too);                                 // the page goes out (copies times)
  double home_y() const { return top_margin + 0.75 * vmi; }
  void clamp_cursor();
  PclFontRequest& font() { return fonts[active_font]; }
};

}  // namespace bv::render
