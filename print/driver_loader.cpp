// Start-up initialisation: the character tables and the printer driver named
// in FORM.CFG, loaded once before the form.
#include "common/beep.h"
#include "common/char_tables.h"
#include "common/driver_file.h"
#include "print/error_trap.h"
#include "print/steps.h"

namespace bv::print {

namespace {

void show_at_message_line(PrintRun& run, int column, const Bytes& text) {
  host::TextScreen& s = run.m.screen();
  s.set_cursor(run.bottom_row - 1, column - 1);
  s.print(text);
}

void clear_message_line(PrintRun& run) {
  write_video(run.m, blanks(80), run.bottom_row, 1, run.message_attr, 0, run.no_snow);
}

[[noreturn]] void end_for_missing_driver(PrintRun& run) {
  const Bytes line = driver_missing_line(run.settings.driver_file);
  // The line is cleared first so that no part of "Initializing..." is left
  // behind a short driver name.
  clear_message_line(run);
  show_at_message_line(run, 1, line);
  run.m.announce(line);
  switch_back(run.m, run.startup);
  throw host::ProgramEnd{1};
}

[[noreturn]] void end_for_table_type(PrintRun& run) {
  clear_message_line(run);
  show_at_message_line(run, 1, kIllegalTableTypeText);
  run.m.announce(kIllegalTableTypeText);
  beep_pattern(run.m.speaker());
  beep_pattern(run.m.speaker());
  read_key(run.m, "");
  throw host::ProgramEnd{1};
}

}  // namespace

void load_driver(PrintRun& run) {
  if (run.driver_loaded) return;
  host::Machine& m = run.m;

  m.screen().set_text_attr(static_cast<std::uint8_t>(make_attribute(run.message_fg, run.message_bg) & 0xFF));
  show_at_message_line(run, 35, "Initializing...");

  // The engine's fixed strings are constants (print/fixed_strings.h); the
  // character tables are built here, before the driver can refine them.
  run.tables = build_filters();

  const Bytes& name = run.settings.driver_file;
  if (!driver_file_exists(m, name)) end_for_missing_driver(run);
  run.driver = read_driver_file(m, name, [&run](const std::function<void()>& op) { return guarded(run, op); });
  run.driver_loaded = true;

  run.tables.literal_prefix = run.driver.pair_end(ControlPair::PageEject);
  if (!select_tables(run.tables, run.driver.box_type(), run.driver.national_type(),
                     run.driver.custom_national_table()))
    end_for_table_type(run);
}

}  // namespace bv::print
