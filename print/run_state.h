#pragma once
// The print program's run state: everything that lives for the whole run.
#include <array>
#include <cstdint>
#include <optional>

#include "common/char_tables.h"
#include "common/data_directory.h"
#include "common/driver.h"
#include "common/form_model.h"
#include "common/machine_routines.h"
#include "common/settings.h"
#include "host/devices.h"
#include "host/machine.h"
#include "print/dot_glyphs.h"

namespace bv::print {

// The printer output channel: opened at the first byte sent, buffered, and
// kept open until the program ends (the dot-matrix job reopens it per job).
struct OutputChannel {
  std::optional<host::BufferedOutput> out;
  bool is_open() const { return out.has_value(); }
};

struct PrintRun {
  explicit PrintRun(host::Machine& machine) : m(machine) {}
  host::Machine& m;

  Settings settings;  // FORM.CFG; the form-settings file replaces landscape and copies
  ScreenColours colours;

  bool abort = false;            // a fatal load error: nothing is printed
  bool print_allowed = true;     // cleared when the user cancels a printer error
  bool loading_allowed = true;   // cleared when the user cancels a file error
  bool fields_mode = false;      // /DAT, /FI, /DE
  bool data_file_mode = false;   // /DAT
  bool no_substitution = false;  // /DE
  bool write_configuration = false;  // /FO, /FI, /DE
  bool check_printer = true;     // off with /P

  Bytes form_name;
  int form_counter = 1;
  bool printing_started = false;
  int bottom_row = 25;
  int message_fg = 0;
  int message_bg = 0;
  std::uint8_t message_attr = 0;
  int no_snow = 0;
  int exit_fg = 7;
  int exit_bg = 0;
  StartupDirectory startup;
  Table translation{};
  int print_width = 79;  // the carriage width, taken once at start-up

  Driver driver;
  bool driver_loaded = false;
  CharTables tables;
  FormModel form;
  Bytes form_file_name;   // the form's file name as currently derived
  int settings_item2 = 0;  // raw item 2 of the form-settings file
  OutputChannel channel;

  // Progress of data fields and text windows on the character and dot-matrix
  // paths: 0 = not printing, else the position where the next line starts.
  // It lives across rows, strips, copies and forms.
  std::array<long, kFieldCount + 1> field_progress{};
  std::array<long, kWindowCount> window_progress{};
  bool type7_flag = false;     // a type-7 window line is being printed
  bool kind7_toggle = false;   // dot-matrix kind 7: ESC "!" sent on this row and not yet repeated

  // Built on the run's first dot-matrix job and kept: the glyph cells of the
  // bit-image graphics and the number of rows to print.
  std::optional<DotGlyphs> dot_glyphs;
  int dot_rows = 0;

  bool in_trap = false;  // the error trap is showing a message
};

}  // namespace bv::print
