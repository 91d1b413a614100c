#include "preview/run_flow.h"

#include <utility>

#include "common/beep.h"
#include "common/data_directory.h"
#include "common/driver_file.h"
#include "common/form_files.h"
#include "common/machine_routines.h"
#include "common/settings.h"
#include "common/startup_failure.h"
#include "common/startup_texts.h"
#include "host/cp437.h"
#include "host/key.h"
#include "host/runtime_error.h"
#include "preview/draw_preview.h"
#include "preview/form_loading.h"
#include "preview/presentation.h"
#include "preview/screen_selection.h"

namespace bv::preview {

namespace {

constexpr int kFailed = 1;
constexpr std::uint8_t kTextColours = 0x07;  // light grey on black
constexpr int kWindowWaitMs = 20;            // the terminal's keys are looked at in between

// How a run ends before the page is kept: drawn and the final key read, the
// drawing stopped by Esc, or a failure whose reason was announced.
enum class RunEnd { Drawn, Aborted, Failed };

// The page as the user gets it: the graphics screen the passes draw on, and
// how it is shown, open from the moment drawing starts.
struct PageOnScreen {
  host::GraphicsScreen screen;
  std::optional<Presentation> presentation;
};

// Row 25 of the 80 x 25 text screen the preview sets up before it draws.
void show_at_row_25(host::TextScreen& screen, int column, const Bytes& text) {
  constexpr int kMessageRow = 25;
  screen.set_text_attr(kTextColours);
  screen.set_cursor(kMessageRow - 1, column - 1);
  screen.print(text);
}

RunEnd fail_for(host::Machine& machine, const Bytes& reason) {
  machine.announce(reason);
  return RunEnd::Failed;
}

// The start-up failure the print program ends with too, on the preview's
// row 25 and with the machine's wait for a key.
void show_failed_start_up(host::Machine& machine, StartupFailure failure, const Bytes& driver_file) {
  host::TextScreen& screen = machine.screen();
  const host::Console console = host::console_of(machine);
  show_startup_failure(failure, driver_file,
                       {[&screen](const Bytes& line) { show_at_row_25(screen, 1, line); }, console.announce,
                        machine.speaker(), console.wait_key});
}

// Start-up initialisation as the print program has it ("Initializing...",
// the tables, the driver named in FORM.CFG), then the switch to the data
// directory and the form. Nothing when the run cannot go on; the failure was
// shown and announced.
std::optional<Loaded> load(host::Machine& machine, const Settings& settings, const Bytes& form_name,
                           const Bytes& file_name) {
  show_at_row_25(machine.screen(), kInitializingColumn, kInitializingText);
  const Bytes& driver_file = settings.driver_file;
  if (!exists(machine.drives(), driver_file)) {
    show_failed_start_up(machine, StartupFailure::DriverMissing, driver_file);
    return std::nullopt;
  }
  Driver driver = read_driver_file(machine.drives(), driver_file);
  std::optional<PreviewTables> tables = preview_tables_for(driver);
  if (!tables) {
    show_failed_start_up(machine, StartupFailure::IllegalTableType, driver_file);
    return std::nullopt;
  }

  // Without the data directory nothing is loaded: the page is drawn empty.
  PreviewForm form;
  if (switch_to_data_directory(machine.drives(), form_name, settings.data_path) == 0) {
    std::optional<PreviewForm> read = load_preview_form(machine.drives(), file_name);
    if (!read) {
      machine.announce(file_not_found(file_name));
      return std::nullopt;
    }
    form = std::move(*read);
  }
  return Loaded{std::move(driver), std::move(*tables), std::move(form.model), form.extent};
}

// The PNG file of --png, else a window; nothing when no window can be
// opened, why_not then saying why.
std::optional<Presentation> open_presentation(const RunOptions& options, const Bytes& file_name, std::string& why_not) {
  if (options.png_file) return Presentation::to_png(*options.png_file);
  // The keys that close it: Esc while the page is drawn, any key after.
  const Bytes title = "bvpreview: " + file_name + " - Esc closes, any key once drawn";
  return Presentation::in_window(host::cp437_to_utf8(title), why_not);
}

// A key without waiting: the window's first, then the keyboard's.
std::optional<host::Key> poll_key(host::Machine& machine, Presentation& presentation) {
  if (std::optional<host::Key> key = presentation.window_key()) return key;
  return machine.poll_key();
}

// The final wait. Without a window an exhausted standard input answers Esc;
// with one, the window is waited on (a key, or closing it).
host::Key wait_key(host::Machine& machine, Presentation& presentation) {
  if (!presentation.has_window()) return machine.wait_key();
  machine.present();
  for (;;) {
    if (std::optional<host::Key> key = presentation.window_key(kWindowWaitMs)) return *key;
    if (!machine.keyboard_ended())
      if (std::optional<host::Key> key = machine.poll_key()) return *key;
  }
}

// FORM.CFG of the settings folder, with the driver of --driver in place of
// its own. The preview never writes FORM.CFG back.
Settings run_settings(const host::Drives& drives, const RunOptions& options) {
  Settings settings = load_settings(drives, skip_failures, options.settings_folder);
  if (!options.driver_file.empty()) settings.driver_file = options.driver_file;
  return settings;
}

RunEnd run_flow(host::Machine& machine, const RunOptions& options, const StartupDirectory& startup,
                PageOnScreen& page) {
  const Settings settings = run_settings(machine.drives(), options);
  const AdapterAnswers adapter = ask_adapter_probes(options.adapter);
  const Bytes file_name = form_file_name(options.form_name);
  const std::optional<Loaded> loaded = load(machine, settings, options.form_name, file_name);
  if (!loaded) return RunEnd::Failed;

  const std::optional<host::GraphicsMode> mode = select_screen(adapter);
  if (!mode) {
    short_beep(machine.speaker());
    return fail_for(machine, "No colour graphics adapter: the form cannot be drawn");
  }
  std::string why_not;
  page.presentation = open_presentation(options, file_name, why_not);
  if (!page.presentation) {
    // Nothing to draw on: as without a colour adapter.
    short_beep(machine.speaker());
    return fail_for(machine, "A display or --png FILE is needed to draw the form: " + why_not);
  }

  const PageGeometry geometry = page_geometry_for(*mode, settings, loaded->extent);
  const auto esc_pressed = [&machine, &page] {
    page.presentation->update(page.screen);
    const std::optional<host::Key> key = poll_key(machine, *page.presentation);
    return key && key->ch == host::key::kEsc;
  };
  if (draw_preview(machine.drives(), *loaded, geometry, *mode, page.screen, esc_pressed) == DrawingOutcome::Aborted)
    return RunEnd::Aborted;
  page.presentation->update(page.screen);

  switch_back(machine.drives(), startup);
  short_beep(machine.speaker());
  wait_key(machine, *page.presentation);
  return RunEnd::Drawn;
}

// The one way out: once drawing began, the PNG gets the screen as it stands
// (the whole page after the final key, the page as far as it was drawn after
// Esc); then the start-up drive and directory are made current again.
int end_program(host::Machine& machine, RunEnd end, const PageOnScreen& page, const StartupDirectory& startup) {
  int status = end == RunEnd::Failed ? kFailed : 0;
  if (end != RunEnd::Failed && page.presentation) {
    try {
      page.presentation->finish(page.screen);
    } catch (const host::RuntimeError& error) {
      machine.announce("Cannot write " + host::utf8_name_to_cp437(page.presentation->png_file().string()) + ": " +
                       error.what());
      status = kFailed;
    }
  }
  switch_back(machine.drives(), startup);
  return status;
}

}  // namespace

int run_preview_program(host::Machine& machine, const RunOptions& options) {
  const StartupDirectory startup = remember_startup_directory(machine.drives());
  PageOnScreen page;
  const RunEnd end = run_flow(machine, options, startup, page);
  return end_program(machine, end, page, startup);
}

}  // namespace bv::preview
