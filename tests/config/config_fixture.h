#pragma once
// A configuration run on the in-memory machine over a temporary folder: keys
// typed as the bytes a terminal sends, recorded tones, the emulated screen.
#include <string>

#include "common/settings.h"
#include "config/bios_routines.h"
#include "config/dialog_parts.h"
#include "config/menu.h"
#include "host/key_decoder.h"
#include "host/machine.h"
#include "tests/support/test_support.h"

namespace bvtest {

inline const std::string kUp = "\x1b[A";
inline const std::string kDown = "\x1b[B";
inline const std::string kRight = "\x1b[C";
inline const std::string kLeft = "\x1b[D";
inline const std::string kHome = "\x1b[H";
inline const std::string kEnd = "\x1b[F";
inline const std::string kIns = "\x1b[2~";
inline const std::string kDel = "\x1b[3~";
inline const std::string kCtrlEnd = "\x1b[1;5F";
inline const std::string kF1 = "\x1bOP";

// The screen as it was when the program waited for a key, and the number of
// tone sequences played by then.
struct Wait {
  host::TextScreen screen;
  std::size_t tones = 0;
  // Row (1-based) as code page 437 bytes; attribute at (row, column).
  std::string row(int r) const {
    std::string s;
    for (int col = 0; col < 80; ++col) s += static_cast<char>(screen.char_at(0, r - 1, col));
    return s;
  }
  int attr(int r, int column) const { return screen.attr_at(0, r - 1, column - 1); }
};

// The state the run flow owns: the settings, the colour preset, the current
// driver description and the menu screen.
struct RunState {
  bv::Settings settings;
  bv::ScreenColours colours;
  bv::Bytes driver_description;
  bv::config::ScreenBuffer menu_screen{};
};
inline RunState initial_state(host::Machine& machine) {
  RunState state;
  state.colours.values = {0, 7, 0, 3, 15, 1, 14, 4, 15, 1, 14, 3};
  state.settings = bv::load_settings(machine.drives());
  return state;
}

// A dialog run alone is lent the parts and saves the run flow lends.
struct ConfigFixture {
  ConfigFixture()
      : tm(host::make_test_machine(dir.path(), dir.path())),
        c(initial_state(*tm.machine)),
        parts(bv::config::dialog_parts_of(*tm.machine, c.menu_screen, c.settings.no_snow)),
        saves(bv::config::saves_of(tm.machine->drives(), parts, c.colours)) {
    tm.machine->set_before_wait([this] { waits.push_back({tm.machine->screen(), tm.tones->played.size()}); });
  }
  host::Machine& m() { return *tm.machine; }

  // The keys a terminal would send as these bytes; a lone ESC at the end is Esc.
  void type(const std::string& bytes) {
    host::KeyDecoder decoder;
    decoder.feed(bytes);
    decoder.flush_pending();
    while (auto key = decoder.next()) tm.keys->push(*key);
  }
  // Row (1-based) of the screen as code page 437 bytes.
  std::string row(int r) const {
    std::string s;
    for (int col = 0; col < 80; ++col) s += static_cast<char>(tm.machine->screen().char_at(0, r - 1, col));
    return s;
  }
  // Bytes from (r, column) on, both counted from 1.
  std::string text_at(int r, int column, std::size_t length) const { return row(r).substr(column - 1, length); }
  int attr(int r, int column) const { return tm.machine->screen().attr_at(0, r - 1, column - 1); }
  // Cursor, counted from 1.
  int cursor_row() const { return tm.machine->screen().cursor_row() + 1; }
  int cursor_column() const { return tm.machine->screen().cursor_col() + 1; }
  std::size_t tone_sequences() const { return tm.tones->played.size(); }

  TempDir dir;
  host::TestMachine tm;
  RunState c;
  bv::config::DialogParts parts;
  bv::config::Saves saves;
  std::vector<Wait> waits;
};

// The five tones of the beep pattern, and the single short beep.
inline bool is_beep_pattern(const std::vector<host::Tone>& tones) {
  return tones.size() == 5 && tones[0].frequency_hz == 400 && tones[1].frequency_hz == 800;
}
inline bool is_short_beep(const std::vector<host::Tone>& tones) { return tones.size() == 1; }

}  // namespace bvtest
