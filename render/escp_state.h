#pragma once
// What an ESC/P dot-matrix printer remembers between two bytes: the
// character style and pitch, margins, line spacing, tabs and national set,
// and the carriage with the page being printed. ESC @ brings the settings
// back (the paper stays where it is).
#include <vector>

#include "render/carriage.h"
#include "render/printer_setup.h"
#include "render/skip_log.h"

namespace bv::render {

struct EscpState {
  EscpState(const PrinterSetup& printer_setup, const PageOutput& output, SkipLog& skip_log);

  const PrinterSetup& setup;
  SkipLog& skipped;
  Carriage carriage;

  int pitch = 10;  // 10, 12 or 15 characters per inch
  bool proportional = false;
  bool condensed = false;
  bool bold = false;
  bool double_strike = false;
  bool double_width = false;       // ESC W
  bool line_double_width = false;  // SO, until the line ends
  bool italic = false;
  bool underline = false;
  Script script = Script::Normal;  // ESC S, ESC T
  bool double_height = false;      // ESC w
  int national = 0;                // ESC R
  bool italic_table = false;       // ESC t 0: the upper half is italic ASCII
  bool upper_controls = true;      // 80h..9Fh are control codes (italic table only)
  double extra_space = 0;          // ESC SP
  double motion_index = 0;         // ESC c: a fixed advance, 0 when the pitch decides
  double left_margin = 0;
  double right_margin = 0;
  double line_spacing = kUnitsPerInch / 6;
  double stored_spacing = kUnitsPerInch / 6;   // IBM: ESC A waits for ESC 2
  double vertical_unit = kUnitsPerInch / 360;  // ESC ( U
  std::vector<double> tabs;                    // empty: every 8 columns
  int bit_image_modes[4] = {0, 1, 2, 3};       // what ESC K, L, Y and Z print (ESC ?)

  void reset();
  CharacterStyle style() const;
  // The advance of a character in the current pitch and style, without the
  // extra space of ESC SP.
  double advance(char32_t code) const;
  double column() const;  // one column at the current pitch
  bool is_24_pin() const { return setup.dot_matrix == DotMatrixModel::Epson24Pin; }
  void print(unsigned char byte);
  void line_feed(double distance);
};

}  // namespace bv::render
