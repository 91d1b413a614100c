// The run flow holds the machine, owns every part of the run's state and
// hands each step the parts it uses:
//   Console       the machine's waits for keys, its look for one and its
//                 announcements;
//   RunOptions    the switches, the form name, FORM.CFG and FORM.VID, the
//                 start-up directory: returned whole by start-up, const after;
//   LoadedDriver  the driver with its tables: const once loaded, before the
//                 run is made, since the output route takes its printer kind;
//   LoadedForm    the form model (field values change per record) and what
//                 the form-settings file says; PageSetup is made from both;
//   MessageLine   the message-line screen;
//   RunStatus     the abort flag and the cancel of the current load, which
//                 only the run flow sets, from what the steps return;
//   OutputRoute   where the bytes go (FORM.CFG's device, --output, --printer,
//                 --pdf or --png), made from the options and the driver;
//   OutputChannel the printer stream, made from the route; whether
//                 it still prints is the print-allowed flag;
//   FileAccess    the run's files under the error trap, made from the final
//                 options;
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
#include "common/startup_texts.h"
#include "common/unicode_cp437.h"
#include "host/device_names.h"
#include "host/key.h"
#include "host/pending_file.h"
#include "print/fields/counter_update.h"
#include "print/fields/data_file_run.h"
#include "print/io/output_channel.h"
#include "print/io/output_route.h"
#include "print/job/print_job.h"
#include "print/job/soft_font.h"
#include "print/page/page_geometry.h"
#include "print/screen/config_box.h"
#include "print/startup/driver_loader.h"
#include "print/startup/form_loader.h"
#include "print/startup/printer_check.h"
#include "print/state/run_status.h"

namespace bv::print {

namespace {

Switches switches_of(const CommandLine& command_line) {
  Switches switches;
  switches.check_printer = !command_line.no_printer_check;
  if (command_line.data_file || command_line.choices.data_run()) switches.fields_mode = switches.data_file_mode = true;
  if (command_line.write_configuration) switches.write_configuration = true;
  if (command_line.fill_fields) switches.fields_mode = switches.write_configuration = true;
  if (command_line.no_substitution)
    switches.fields_mode = switches.no_substitution = switches.write_configuration = true;
  return switches;
}

int bottom_row_of(const host::Machine& machine) {
  const int rows = screen_rows(machine.screen());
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

// The host folder a DOS name of the settings folder stands for, for the
// lines on standard error.
std::string host_folder(const host::Drives& drives, const SettingsFolder& folder) {
  const std::optional<std::filesystem::path> path =
      drives.host_path(folder.dos_folder.empty() ? "." : folder.dos_folder);
  return path ? path->lexically_normal().string() : folder.dos_folder;
}

// What start-up says on standard error beside the screen: a missing FORM.CFG
// and a port variable that FORM.CFG's disk file leaves unused.
void report_settings(host::Machine& machine, const RunOptions& options) {
  const std::string folder = host_folder(machine.drives(), options.settings_folder);
  if (!options.settings_found)
    machine.report("bvprint: no FORM.CFG in " + folder + ": using the defaults (" + kDefaultDriverFile + ", " +
                   kDefaultOutputDevice + ", " + std::to_string(kDefaultCarriageWidth) + " columns)");
  const Bytes& device = options.settings.output_device;
  if (!options.choices.output_device.empty() || !options.choices.printer_queue.empty() || options.choices.draws() ||
      device.empty() || host::device_name(until_nul(device)))
    return;
  for (const char* port : {"LPT1", "LPT2", "LPT3"})
    if (machine.devices().port_mapping(port))
      machine.report(std::string("bvprint: BV_") + port +
                     " is set, but the output device of FORM.CFG is the disk file " + device);
}

// The run's first part: FORM.VID, the start-up directory, FORM.CFG and the
// switches, and the message line set up from them. Nothing when FORM.VID is
// missing: the [302] line is printed and the run ends.
std::optional<RunOptions> start_up(host::Machine& machine, const CommandLine& command_line,
                                   const SettingsFolder& settings_folder, MessageLine& messages, ErrorTrap& trap) {
  RunOptions options;
  options.settings_folder = settings_folder;
  const SettingsFolder& folder = options.settings_folder;
  // FORM.VID gives the message colours (the status line) and the exit colours (the drawing area).
  if (!load_screen_colours(machine.drives(), options.colours, trap.as_guard(), folder)) {
    machine.screen().print(fixed::kVidMissingLine);
    machine.screen().new_line();
    machine.announce(fixed::kVidMissingLine);
    machine.report("bvprint: no FORM.VID in " + host_folder(machine.drives(), folder) +
                   ": the screen colours are needed (bvconfig keeps them)");
    beep_pattern(machine.speaker());
    return std::nullopt;
  }
  messages.set_colours(options.colours.foreground(Role::StatusLine), options.colours.background(Role::StatusLine));
  options.startup = remember_startup_directory(machine.drives());

  // A FORM.CFG whose reading the user cancelled was not read: its settings
  // are not the user's, and they are never written over the file.
  options.settings_found = machine.drives().file_exists(folder.file(kSettingsFileName));
  options.settings = load_settings(
      machine.drives(),
      [&](const std::function<void()>& op) {
        const Outcome outcome = trap.guarded(op);
        if (outcome == Outcome::CancelledFileError) options.settings_read = false;
        return outcome == Outcome::Done;
      },
      folder);
  messages.set_no_snow(options.settings.no_snow);
  options.switches = switches_of(command_line);
  options.form_name = command_line.form_name;
  options.choices = command_line.choices;
  messages.set_bottom_row(bottom_row_of(machine));
  report_settings(machine, options);
  return options;
}

// The run after start-up, over its final options: the output channel and the
// file access are made from them.
class PrintRun {
 public:
  PrintRun(host::Machine& machine, const RunOptions& options, const LoadedDriver& driver, const Console& console,
           MessageLine& messages, ErrorTrap& trap)
      : machine_(machine),
        options_(options),
        driver_(driver),
        messages_(messages),
        trap_(trap),
        form_file_(form_file_name(options.form_name)),
        route_(output_route(options, driver.driver.printer_kind(), form_file_)),
        channel_(machine.devices(), machine.drives(), console, messages, trap, route_),
        files_(machine.drives(), options, messages, trap) {
    // Everything sent reaches the printer before the user is asked anything.
    machine_.set_before_wait([this] {
      if (!trap_.active()) channel_.flush();
    });
  }
  ~PrintRun() { machine_.set_before_wait({}); }
  PrintRun(const PrintRun&) = delete;
  PrintRun& operator=(const PrintRun&) = delete;

  int run();
  // What was sent before the program ends still reaches the printer.
  void close_quietly() { channel_.close_quietly(); }

 private:
  void note_input_files(const Bytes& form_file);
  // The file of --data found and, for a CSV file, checked whole against the
  // form: nothing when it cannot be printed (the lines on standard error
  // say why).
  std::optional<RecordFile> record_file(const FormModel& form);
  // Why nothing was printed, if nothing was (a data file without a record).
  std::optional<Bytes> print_once_or_per_record(const LoadedDriver& driver, LoadedForm& form, const PageSetup& page,
                                                const Bytes& form_file, const RecordFile& records);

  host::Machine& machine_;
  const RunOptions& options_;
  const LoadedDriver& driver_;
  MessageLine& messages_;
  ErrorTrap& trap_;
  RunStatus status_;
  const Bytes form_file_;
  const OutputRoute route_;
  OutputChannel channel_;
  FileAccess files_;
  JobProgress progress_;
  int last_form_ = 0;  // the number of the form printed last, 0 before the first
};

// The files this run reads, so that the output channel never writes into one
// of them: the settings files, the driver and the soft font in the start-up
// directory, the form set and its data file in the data directory.
void PrintRun::note_input_files(const Bytes& form_file) {
  auto note = [this](const Bytes& name) {
    if (const std::optional<std::filesystem::path> path = machine_.drives().host_path(name))
      if (const std::optional<host::FileId> id = host::file_id(*path)) channel_.add_input_file(*id);
  };
  for (const Bytes& name :
       {options_.settings_folder.file(kSettingsFileName), options_.settings_folder.file(kColoursFileName),
        options_.driver_file(), soft_font_name(options_.settings.font_number, false),
        soft_font_name(options_.settings.font_number, true)})
    note(name);
  if (!options_.choices.data_file.empty())
    if (const std::optional<host::FileId> id = host::file_id(options_.choices.data_file)) channel_.add_input_file(*id);
  if (switch_to_data_directory(machine_.drives(), options_.form_name, options_.settings.data_path) != 0) return;
  note(form_file);
  for (const char last : {'X', 'F', 'D', 'C'}) note(companion_name(form_file, last));
  note(data_file_name(form_file));
  switch_back(machine_.drives(), options_.startup);
}

// One print step, or one per record of the data file; the counter update
// after a single form that printed complete. The data-file run is a load of
// its own: its end goes into the run's status.
std::optional<RecordFile> PrintRun::record_file(const FormModel& form) {
  RecordFile source;
  source.records = options_.choices.records;
  const std::filesystem::path& path = options_.choices.data_file;
  if (path.empty()) return source;
  source.path = path;
  const std::string name = path.string();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    machine_.report("bvprint: " + name +
                    " (--data): " + (std::filesystem::exists(path, error) ? "is no file" : "not found"));
    messages_.show_and_wait(fixed::Message::FileNotFound, file_not_found(path.filename().string()));
    return std::nullopt;
  }
  if (!is_csv_name(path)) return source;
  source.csv_options = options_.choices.csv;
  CsvCheck check;
  const Outcome read = trap_.guarded([&] { check = check_csv_file(path, source.csv_options, form.field_count()); });
  if (read != Outcome::Done) return std::nullopt;
  if (!check.passed()) {
    for (const CsvProblem& problem : check.problems)
      machine_.report("bvprint: " + name + ": " + describe(problem) +
                      (is_replaceable(problem.kind) ? " (--replace prints \"?\" for it)" : ""));
    if (check.problem_count > static_cast<long>(check.problems.size()))
      machine_.report("bvprint: " + name + ": " + std::to_string(check.problem_count) + " problems in all");
    return std::nullopt;
  }
  if (check.replaced > 0 && check.first_replaced) {
    const CsvProblem& first = *check.first_replaced;
    machine_.report("bvprint: " + name + ": " + std::to_string(check.replaced) +
                    (check.replaced == 1 ? " character prints" : " characters print") + " as \"?\" (the first: line " +
                    std::to_string(first.line) + ", column " + std::to_string(first.column) + ", " +
                    character_name(first.character) + ")");
  }
  source.csv = check.encoding;
  return source;
}

std::optional<Bytes> PrintRun::print_once_or_per_record(const LoadedDriver& driver, LoadedForm& form,
                                                        const PageSetup& page, const Bytes& form_file,
                                                        const RecordFile& records) {
  const PassIndex passes = index_passes(form.model);
  JobSetup job{driver, form.model, page, rows_to_print(form.model), 1, passes};
  auto print_form = [&](int form_number) {
    job.form_number = form_number;
    last_form_ = form_number;
    return print_step(job, channel_, messages_, progress_, files_);
  };
  int form_counter = 1;
  std::optional<Bytes> nothing;
  if (options_.switches.data_file_mode) {
    status_.loading_cancelled = false;
    const LoadEnd end =
        data_file_run(files_, machine_.clock(), channel_, form_file, records, form.model, form_counter, print_form);
    status_.take(end);
    const Bytes data_name = records.path.empty() ? data_file_name(form_file) : Bytes(records.path.filename().string());
    if (end == LoadEnd::NoRecord)
      nothing = records.records
                    ? "Nothing printed: " + data_name + " holds no record " + std::to_string(records.records->first)
                    : "Nothing printed: " + data_name + " holds no record";
  } else {
    const JobEnd end = print_form(form_counter);
    // A dry run moves no counter.
    if (!options_.choices.dry_run)
      counter_update(files_, options_.switches, end.printed, companion_name(form_file, 'F'), form.model);
  }
  channel_.flush();
  messages_.show_held_back();
  host::TextScreen& screen = machine_.screen();
  screen.set_text_attr(
      screen_attribute(options_.colours.foreground(Role::DrawingArea), options_.colours.background(Role::DrawingArea)));
  screen.clear(screen.text_attr());
  return nothing;
}

int PrintRun::run() {
  const LoadedDriver& driver = driver_;
  const Bytes& form_file = form_file_;
  Loaded<LoadedForm> loaded_form = load_form(files_, messages_, machine_.clock(), options_.switches, form_file);
  if (loaded_form.end == LoadEnd::FormFileMissing) return exit_code(ExitStatus::Fatal);
  status_.take(loaded_form.end);
  LoadedForm& form = loaded_form.value;
  const PageSetup page = page_setup_of(options_, form.settings);
  note_input_files(form_file);
  // A data file that cannot be printed as it is prints nothing, the soft
  // font included.
  const std::optional<RecordFile> records = status_.abort ? std::nullopt : record_file(form.model);
  const bool data_refused = !status_.abort && !records;
  if (data_refused) status_.abort = true;
  show_configuration_box(
      machine_.screen(), messages_.bottom_row(),
      {driver.driver.driver_description(), route_.shown, page.landscape, page.print_width, form_file, page.copies});
  // A signal that ends the program from now on loses what the channel holds
  // and stops a printer command's job; the user is told so.
  machine_.set_signal_note(fixed::kCutShortBySignal, fixed::kCutShortBySignalWholeForms);
  // The soft font goes out even when a load error stops the printing.
  if (driver.driver.printer_kind() == PrinterKind::LaserWithSoftFont && !data_refused)
    status_.take(download_soft_font(options_.settings.font_number, page.landscape, messages_, files_, channel_));
  // Nothing is sent before the soft font: a cancelled disk error of the
  // output file counts, as a cancelled read of the soft font does, with the
  // form's load.
  if (channel_.failure() == Outcome::CancelledFileError) status_.loading_cancelled = true;

  // A form whose reading the user cancelled is not printed cut short.
  if (!status_.abort && status_.loading_cancelled) {
    status_.abort = true;
    machine_.announce("Nothing printed: reading the form was cancelled");
  }
  std::optional<Bytes> nothing;
  if (!status_.abort) nothing = nothing_to_print(driver, options_.driver_file(), page);
  if (nothing) machine_.announce(*nothing);

  bool data_run_cancelled = false;
  if (!status_.abort && !nothing && channel_.printing() && records) {
    nothing = print_once_or_per_record(driver, form, page, form_file, *records);
    if (nothing) machine_.announce(*nothing);
    data_run_cancelled = options_.switches.data_file_mode && status_.loading_cancelled;
  }

  if (options_.switches.write_configuration && options_.choices.dry_run) {
    // A dry run leaves every settings file as it was.
  } else if (options_.switches.write_configuration && !options_.settings_read) {
    machine_.announce("FORM.CFG was not read whole: it is left as it was");
  } else if (options_.switches.write_configuration) {
    // The copies and the orientation as the form-settings file gave them.
    Settings settings = options_.settings;
    settings.landscape = page.landscape;
    settings.copies = page.copies;
    // Once every form was sent, a signal says so and what became of
    // FORM.CFG; the signals that end a program wait while it is replaced, so
    // that what they say is what they find.
    const bool sent_whole = !status_.abort && !nothing && channel_.printing() && !data_run_cancelled;
    if (sent_whole) machine_.set_signal_note(fixed::kSettingsNotWrittenBySignal);
    trap_.guarded([&] {
      const host::FatalSignalsHeld held;
      save_settings(machine_.drives(), settings, options_.settings_folder);
      if (sent_whole) machine_.set_signal_note(fixed::kSettingsWrittenBySignal);
    });
  }

  channel_.close();
  machine_.set_signal_note("");
  if (status_.abort || nothing) return exit_code(ExitStatus::NothingPrinted);
  if (!channel_.printing() || data_run_cancelled) {
    machine_.announce(last_form_ == 0 ? Bytes("Printing cut short before the first form")
                                      : "Printing cut short at form " + number_text(last_form_));
    return exit_code(ExitStatus::CutShort);
  }
  return exit_code(ExitStatus::Printed);
}

// The printer port's readiness (a port of FORM.CFG or --output) and the
// driver; nothing when the driver cannot be used.
std::optional<LoadedDriver> start_printer(host::Machine& machine, const RunOptions& options, const Console& console,
                                          MessageLine& messages, ErrorTrap& trap) {
  const RunChoices& choices = options.choices;
  const bool port_output = choices.printer_queue.empty() && !choices.draws();
  if (options.switches.check_printer && port_output)
    check_printer(options.output_device(), machine.devices(), messages, console);
  Result<LoadedDriver, StartupFailure> loaded = load_driver(
      options.driver_file(), options.startup, {machine.drives(), trap, messages, machine.speaker(), console});
  if (!loaded) {
    if (loaded.failure() == StartupFailure::DriverMissing) {
      const std::optional<std::filesystem::path> folder = machine.drives().host_path(".");
      machine.report("bvprint: " + options.driver_file() + ": not found in " +
                     (folder ? folder->lexically_normal().string() : std::string(".")) + " (" +
                     (choices.driver_file.empty() ? "the printer driver of FORM.CFG" : "--driver") + ")");
    }
    return std::nullopt;
  }
  return std::move(*loaded);
}

// A fault of the program itself (an index out of range, out of memory) ends
// it like an unexpected run-time error.
template <class Step>
auto ends_on_fault(ErrorTrap& trap, Step&& step) -> decltype(step()) {
  try {
    return step();
  } catch (const std::exception& fault) {
    trap.unexpected_error(fault_code(fault));
  }
}

}  // namespace

namespace {

// The message line's held-back texts are written whenever the machine shows
// or logs the screen, and once more before the run leaves the machine.
class HeldBackShown {
 public:
  HeldBackShown(host::Machine& machine, MessageLine& messages) : machine_(machine), messages_(messages) {
    machine_.set_before_show([this] { messages_.show_held_back(); });
  }
  ~HeldBackShown() {
    messages_.show_held_back();
    machine_.set_before_show({});
  }
  HeldBackShown(const HeldBackShown&) = delete;
  HeldBackShown& operator=(const HeldBackShown&) = delete;

 private:
  host::Machine& machine_;
  MessageLine& messages_;
};

}  // namespace

int run_print_program(host::Machine& machine, const CommandLine& command_line, const SettingsFolder& settings_folder) {
  const Console console = host::console_of(machine);
  machine.set_key_prompts(key_prompts());
  MessageLine messages(machine.screen(), machine.speaker(), console);
  const HeldBackShown held_back_shown(machine, messages);
  ErrorTrap trap(messages, machine.screen(), console);
  // A printer command still finishing its job when the channel closes: the
  // message line says that the program waits for it, and Esc gives the wait up.
  machine.devices().set_command_wait({
      [&messages] { messages.show_status_text(fixed::kWaitingForCommand); },
      [&machine] {
        auto key = machine.poll_key();
        return key && key->ch == host::key::kEsc;
      },
  });
  machine.screen().set_cursor_visible(false);

  const std::optional<RunOptions> options =
      ends_on_fault(trap, [&] { return start_up(machine, command_line, settings_folder, messages, trap); });
  if (!options) return exit_code(ExitStatus::Fatal);
  const std::optional<LoadedDriver> driver =
      ends_on_fault(trap, [&] { return start_printer(machine, *options, console, messages, trap); });
  if (!driver) return exit_code(ExitStatus::Fatal);
  PrintRun run(machine, *options, *driver, console, messages, trap);
  try {
    return ends_on_fault(trap, [&] { return run.run(); });
  } catch (const host::ProgramEnd&) {
    run.close_quietly();
    throw;
  }
}

}  // namespace bv::print
