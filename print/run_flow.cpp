/*
 * Carries a print run from start-up to exit status. run_print_program owns the PrintRun and
 * catches what escapes; run_flow fills it in a fixed order: colours, settings, switches, driver,
 * form, then printing, saving and closing. The steps share their results through that PrintRun,
 * where abort and print_allowed decide whether anything is printed. The status is 0, or 1 when the
 * colours cannot be loaded, or 2 on abort.
 */
#include "print/run_flow.h"

#include "common/beep.h"
#include "common/machine_routines.h"
#include "print/error_trap.h"
#include "print/message_line.h"
#include "print/output_channel.h"
#include "print/steps.h"

namespace bv::print {

namespace {

FileGuard trap_guard(PrintRun& run) {
  return [&run](const std::function<void()>& op) { return guarded(run, op); };
}

void take_colours(PrintRun& run) {
  run.exit_fg = run.colours.foreground(1);
  run.exit_bg = run.colours.background(1);
  run.message_fg = run.colours.foreground(3);
  run.message_bg = run.colours.background(3);
  run.message_attr = static_cast<std::uint8_t>(make_attribute(run.message_fg, run.message_bg) & 0xFF);
}

// The mode switches only turn flags on, so they combine: defaults alone sets three flags, and
// data_file beside it adds data_file_mode.
void take_switches(PrintRun& run, const CommandLine& cl) {
  run.check_printer = !cl.no_printer_check;
  if (cl.data_file) run.fields_mode = run.data_file_mode = true;
  if (cl.write_config) run.write_configuration = true;
  if (cl.fields) run.fields_mode = run.write_configuration = true;
  if (cl.defaults) run.fields_mode = run.no_substitution = run.write_configuration = true;
  run.form_name = cl.form_name;
}

// Any other height counts as 25, so a 28-row screen still gets bottom row 25.
int bottom_row_of(host::Machine& m) {
  int rows = screen_rows(m);
  return (rows == 43 || rows == 50 || rows == 60) ? rows : 25;
}

// Waits until the printer port of an "LPTn" output device reports ready, or
// the user gives up with Esc.
void check_printer(PrintRun& run) {
  const Bytes& device = run.settings.output_device;
  if (device.find("LPT") == Bytes::npos || device.empty()) return;
  char last = device.back();
  // The port is the final digit: "LPT2" gives 2, while a name ending in 0 or a non-digit gives 0
  // and skips the check.
  int port = (last >= '0' && last <= '9') ? last - '0' : 0;
  if (port <= 0) return;
  const Bytes text = "Printer NOT Ready - [\x11\xC4\xD9] - Retry, [Esc] - Cancel";
  while (!printer_ready(run.m, port)) {
    show_notice(run, 99, text);
    // Esc ends this wait alone; abort and print_allowed stay as they are, so the run goes on to
    // the driver.
    if (read_key(run.m, "") == 27) break;
  }
}

void print_once_or_per_record(PrintRun& run) {
  if (run.data_file_mode) {
    data_file_run(run);
  } else {
    print_step(run);
    counter_update(run);
  }
  flush_channel(run);
  // The attribute is set first because clear takes its colours from it.
  run.m.screen().set_text_attr(static_cast<std::uint8_t>(make_attribute(run.exit_fg, run.exit_bg) & 0xFF));
  run.m.screen().clear(run.m.screen().text_attr());
}

}  // namespace

void print_step(PrintRun& run) {
  show_status_text(run, "");
  show_status_text(run, "[ESC] to Abort Printing");
  show_busy_word(run, "Printing");
  run.printing_started = true;
  print_job(run);
}

namespace {

int run_flow(PrintRun& run, const CommandLine& command_line) {
  host::Machine& m = run.m;
  // Everything sent reaches the printer before the user is asked anything.
  m.set_before_wait([&run] {
    // Not flushed while the trap waits for a key, since a failing flush would raise its error
    // again inside the trap.
    if (!run.in_trap) flush_channel(run);
  });
  // A printer command still finishing its job when the channel closes: the
  // message line says that the program waits for it, and Esc gives the wait up.
  m.devices().set_command_wait({
      [&run] { show_status_text(run, "Waiting for the printer command - [ESC] to stop waiting"); },
      [&run] {
        auto key = run.m.poll_key();
        return key && key->ch == 27;
      },
  });
  const FileGuard guard = trap_guard(run);

  m.screen().set_cursor_visible(false);
  run.form_counter = 1;

  if (!load_screen_colours(m, run.colours, guard)) {
    const Bytes line = "[302] File FORM.VID Not Found - cannot continue";
    m.screen().print(line);
    m.screen().new_line();
    m.announce(line);
    beep_pattern(m.speaker());
    return 1;
  }
  take_colours(run);
  run.startup = remember_startup_directory(m);
  run.print_allowed = true;

  run.settings = load_settings(m, guard);
  run.no_snow = run.settings.no_snow;
  run.print_width = run.settings.carriage_width;
  take_switches(run, command_line);
  run.bottom_row = bottom_row_of(m);

  // The identity fill has to come first, or the loop would overwrite the entry for 247.
  for (int k = 0; k < 256; ++k) run.translation[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k);
  run.translation[247] = 34;

  if (run.check_printer) check_printer(run);

  load_driver(run);
  load_form(run);
  show_configuration_box(run);
  if (run.driver.printer_kind() == 1) download_soft_font(run);

  // Skipping the print does not skip what follows: the configuration is still saved and the
  // channel closed, and without abort the status is still 0.
  if (!run.abort && run.print_allowed) print_once_or_per_record(run);

  if (run.write_configuration) guarded(run, [&] { save_settings(m, run.settings); });

  close_channel(run);
  return run.abort ? 2 : 0;
}

}  // namespace

int run_print_program(host::Machine& m, const CommandLine& command_line) {
  PrintRun run(m);
  // Two try blocks are needed because a handler does not catch what another handler of the same
  // try throws: a ProgramEnd from unexpected_error can reach only the outer one.
  try {
    try {
      return run_flow(run, command_line);
    } catch (const std::exception& e) {
      // A fault of the program itself ends it like an unexpected run-time error.
      unexpected_error(run, fault_code(e));
    }
  } catch (const host::ProgramEnd&) {
    // What was sent before the end still reaches the printer.
    if (run.channel.out && !run.in_trap) {
      // A failure to close is dropped, so that the caller gets the ProgramEnd already under way.
      try {
        run.channel.out->close();
      } catch (const std::exception&) {
      }
    }
    throw;
  }
}

}  // namespace bv::print
