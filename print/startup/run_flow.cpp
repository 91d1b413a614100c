// The run flow owns every part of the run's state and hands each step the
// parts it uses:
//   RunOptions    the switches, the form name, FORM.CFG, the start-up
//                 directory: filled during start-up, const after;
//   LoadedDriver  the driver with its tables: const once loaded;
//   LoadedForm    the form model (field values change per record) and what
//                 the form-settings file says; PageSetup is made from both;
//   MessageLine   the message-line screen;
//   RunStatus     the abort, print-allowed and loading-allowed flags, which
//                 the error trap clears on a cancel;
//   OutputChannel the printer stream;
//   JobProgress   where fields and windows go on across rows and forms, and
//                 the composed rows kept from form to form.
#include "print/startup/run_flow.h"

#include <filesystem>
#include <optional>

#include "common/beep.h"
#include "common/data_directory.h"
#include "common/form_files.h"
#include "common/machine_routines.h"
#include "common/numeric.h"
#include "host/key.h"
#include "print/fields/counter_update.h"
#include "print/fields/data_file_run.h"
#include "print/io/output_channel.h"
#include "print/job/print_job.h"
#include "print/job/soft_font.h"
#include "print/page/page_geometry.h"
#include "print/screen/config_box.h"
#include "print/startup/driver_loader.h"
#include "print/startup/form_loader.h"
#include "print/startup/printer_check.h"

namespace bv::print {

namespace {

Switches switches_of(const CommandLine& cl) {
  Switches s;
  s.check_printer = !cl.no_printer_check;
  if (cl.data_file) s.fields_mode = s.data_file_mode = true;
  if (cl.write_configuration) s.write_configuration = true;
  if (cl.fill_fields) s.fields_mode = s.write_configuration = true;
  if (cl.no_substitution) s.fields_mode = s.no_substitution = s.write_configuration = true;
  return s;
}

int bottom_row_of(const host::Machine& m) {
  const int rows = screen_rows(m);
  return (rows == 43 || rows == 50 || rows == 60) ? rows : 25;
}

// FORM.CFG's values with the form-settings file's orientation and copies.
PageSetup page_setup_of(const RunOptions& options, const FormSettings& form) {
  PageSetup page;
  page.landscape = form.landscape.value_or(options.settings.landscape);
  page.copies = form.copies.value_or(options.settings.copies);
  page.print_width = options.settings.carriage_width;
  page.fields_mode = options.switches.fields_mode;
  return page;
}

// Why a form that loaded without error prints nothing, if it does.
std::optional<Bytes> nothing_to_print(const LoadedDriver& driver, const Bytes& driver_file, const PageSetup& page) {
  if (driver.driver.family() == PrinterFamily::None)
    return "Nothing printed: " + driver_file + " is of no known printer kind (" +
           number_text(static_cast<long>(driver.driver.printer_kind())) + ")";
  if (page.copies < 1) return "Nothing printed: " + std::to_string(page.copies) + " copies are asked for";
  return std::nullopt;
}

class PrintProgram {
 public:
  PrintProgram(host::Machine& m, const CommandLine& command_line)
      : m_(m),
        command_line_(command_line),
        console_(console_of(m)),
        messages_(m.screen(), m.speaker(), console_),
        trap_(messages_, m.screen(), console_, status_),
        channel_(m.devices(), m.drives(), console_, messages_, trap_, options_.settings.output_device, status_),
        files_(m.drives(), options_, messages_, trap_, status_) {}

  int run();
  // What was sent before the program ends still reaches the printer.
  void close_quietly() { channel_.close_quietly(); }
  ErrorTrap& trap() { return trap_; }

 private:
  bool read_screen_colours();
  void note_input_files(const Bytes& form_file);
  void print_once_or_per_record(const LoadedDriver& driver, LoadedForm& form, const PageSetup& page,
                                const Bytes& form_file);

  host::Machine& m_;
  const CommandLine& command_line_;
  RunOptions options_;
  RunStatus status_;
  const Console console_;
  MessageLine messages_;
  ErrorTrap trap_;
  OutputChannel channel_;
  FileAccess files_;
  JobProgress progress_;
  int exit_foreground_ = 7;
  int exit_background_ = 0;
  int last_form_ = 0;  // the number of the form printed last, 0 before the first
};

// FORM.VID gives the message colours (the status line) and the exit colours (the drawing area).
bool PrintProgram::read_screen_colours() {
  ScreenColours colours;
  if (!load_screen_colours(m_, colours, trap_.as_guard())) {
    m_.screen().print(fixed::kVidMissingLine);
    m_.screen().new_line();
    m_.announce(fixed::kVidMissingLine);
    beep_pattern(m_.speaker());
    return false;
  }
  exit_foreground_ = colours.foreground(Role::DrawingArea);
  exit_background_ = colours.background(Role::DrawingArea);
  messages_.set_colours(colours.foreground(Role::StatusLine), colours.background(Role::StatusLine));
  return true;
}

// The files this run reads, so that the output channel never writes into one
// of them: the settings files, the driver and the soft font in the start-up
// directory, the form set and its data file in the data directory.
void PrintProgram::note_input_files(const Bytes& form_file) {
  auto note = [this](const Bytes& name) {
    if (const std::optional<std::filesystem::path> path = m_.drives().host_path(name))
      if (const std::optional<host::FileId> id = host::file_id(*path)) channel_.add_input_file(*id);
  };
  for (const Bytes& name :
       {kSettingsFileName, kColoursFileName, options_.settings.driver_file,
        soft_font_name(options_.settings.font_number, false), soft_font_name(options_.settings.font_number, true)})
    note(name);
  if (switch_to_data_directory(m_, options_.form_name, options_.settings.data_path) != 0) return;
  note(form_file);
  for (const char last : {'X', 'F', 'D', 'C'}) note(companion_name(form_file, last));
  note(data_file_name(form_file));
  switch_back(m_, options_.startup);
}

void PrintProgram::print_once_or_per_record(const LoadedDriver& driver, LoadedForm& form, const PageSetup& page,
                                            const Bytes& form_file) {
  const PassIndex passes = index_passes(form.model);
  JobSetup job{driver, form.model, page, rows_to_print(form.model), 1, passes};
  auto print_form = [&](int form_number) {
    job.form_number = form_number;
    last_form_ = form_number;
    print_step(job, channel_, messages_, progress_, files_);
  };
  int form_counter = 1;
  if (options_.switches.data_file_mode) {
    data_file_run(files_, m_.clock(), form_file, form.model, form_counter, print_form);
  } else {
    print_form(form_counter);
    counter_update(files_, options_.switches, companion_name(form_file, 'F'), form.model);
  }
  channel_.flush();
  host::TextScreen& screen = m_.screen();
  screen.set_text_attr(screen_attribute(exit_foreground_, exit_background_));
  screen.clear(screen.text_attr());
}

int PrintProgram::run() {
  // Everything sent reaches the printer before the user is asked anything.
  m_.set_before_wait([this] {
    if (!trap_.active()) channel_.flush();
  });
  // A printer command still finishing its job when the channel closes: the
  // message line says that the program waits for it, and Esc gives the wait up.
  m_.devices().set_command_wait({
      [this] { messages_.show_status_text(fixed::kWaitingForCommand); },
      [this] {
        auto key = m_.poll_key();
        return key && key->ch == host::key::kEsc;
      },
  });
  m_.screen().set_cursor_visible(false);

  if (!read_screen_colours()) return exit_code(ExitStatus::Fatal);
  options_.startup = remember_startup_directory(m_);
  status_.print_allowed = true;

  // A FORM.CFG whose reading the user cancelled was not read: its settings
  // are not the user's, and they are never written over the file.
  status_.loading_allowed = true;
  options_.settings = load_settings(m_, trap_.as_guard());
  const bool settings_read = status_.loading_allowed;
  status_.loading_allowed = true;
  messages_.set_no_snow(options_.settings.no_snow);
  options_.switches = switches_of(command_line_);
  options_.form_name = command_line_.form_name;
  messages_.set_bottom_row(bottom_row_of(m_));

  if (options_.switches.check_printer)
    check_printer(options_.settings.output_device, m_.devices(), messages_, console_);

  const LoadedDriver driver = load_driver(options_.settings.driver_file, options_.startup,
                                          {m_.drives(), trap_, messages_, m_.speaker(), console_});
  const Bytes form_file = form_file_name(options_.form_name);
  LoadedForm form = load_form(files_, messages_, m_.clock(), options_.switches, form_file);
  const PageSetup page = page_setup_of(options_, form.settings);
  note_input_files(form_file);
  show_configuration_box(m_.screen(), messages_.bottom_row(),
                         {driver.driver.driver_description(), options_.settings.output_device, page.landscape,
                          page.print_width, form_file, page.copies});
  // A signal that ends the program from now on loses what the channel holds
  // and stops a printer command's job; the user is told so.
  m_.set_signal_note(fixed::kCutShortBySignal);
  // The soft font goes out even when a load error stops the printing.
  if (driver.driver.printer_kind() == PrinterKind::LaserWithSoftFont)
    download_soft_font(options_.settings.font_number, page.landscape, messages_, files_, channel_);

  // A form whose reading the user cancelled is not printed cut short.
  if (!status_.abort && !status_.loading_allowed) {
    status_.abort = true;
    m_.announce("Nothing printed: reading the form was cancelled");
  }
  std::optional<Bytes> nothing;
  if (!status_.abort) nothing = nothing_to_print(driver, options_.settings.driver_file, page);
  if (nothing) m_.announce(*nothing);

  bool data_run_cancelled = false;
  if (!status_.abort && !nothing && status_.print_allowed) {
    print_once_or_per_record(driver, form, page, form_file);
    data_run_cancelled = options_.switches.data_file_mode && !status_.loading_allowed;
  }

  if (options_.switches.write_configuration && !settings_read) {
    m_.announce("FORM.CFG was not read whole: it is left as it was");
  } else if (options_.switches.write_configuration) {
    // The copies and the orientation as the form-settings file gave them.
    Settings settings = options_.settings;
    settings.landscape = page.landscape;
    settings.copies = page.copies;
    trap_.guarded([&] { save_settings(m_, settings); });
  }

  channel_.close();
  m_.set_signal_note("");
  if (status_.abort || nothing) return exit_code(ExitStatus::NothingPrinted);
  if (!status_.print_allowed || data_run_cancelled) {
    m_.announce(last_form_ == 0 ? Bytes("Printing cut short before the first form")
                                : "Printing cut short at form " + number_text(last_form_));
    return exit_code(ExitStatus::CutShort);
  }
  return exit_code(ExitStatus::Printed);
}

}  // namespace

Console console_of(host::Machine& machine) {
  return {[&machine] { return machine.wait_key(); }, [&machine] { return machine.poll_key(); },
          [&machine](const std::string& line) { machine.announce(line); }};
}

int run_print_program(host::Machine& m, const CommandLine& command_line) {
  PrintProgram program(m, command_line);
  try {
    try {
      return program.run();
    } catch (const std::exception& e) {
      // A fault of the program itself ends it like an unexpected run-time error.
      program.trap().unexpected_error(fault_code(e));
    }
  } catch (const host::ProgramEnd&) {
    program.close_quietly();
    throw;
  }
}

}  // namespace bv::print
