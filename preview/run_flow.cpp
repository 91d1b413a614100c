#include "preview/run_flow.h"

#include "common/beep.h"
#include "common/data_directory.h"
#include "common/driver_file.h"
#include "common/form_files.h"
#include "common/machine_routines.h"
#include "common/settings.h"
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

struct PreviewRun {
  explicit PreviewRun(host::Machine& machine) : m(machine) {}
  host::Machine& m;
  StartupDirectory startup;
  Settings settings;
  AdapterAnswers adapter;
  Loaded loaded;
  host::GraphicsScreen screen;
  std::optional<Presentation> presentation;
};

// Row 25 of the 80 x 25 text screen the preview sets up before it draws.
void show_at_row_25(PreviewRun& run, int column, const Bytes& text) {
  constexpr int kMessageRow = 25;
  host::TextScreen& s = run.m.screen();
  s.set_text_attr(kTextColours);
  s.set_cursor(kMessageRow - 1, column - 1);
  s.print(text);
}

// The one way out: the PNG gets the screen as it stands, then the start-up
// drive and directory are made current again.
[[noreturn]] void end_program(PreviewRun& run, int status) {
  if (run.presentation && run.screen.mode() != host::GraphicsMode::None) {
    try {
      run.presentation->finish(run.screen);
    } catch (const host::RuntimeError& e) {
      run.m.announce("Cannot write " + host::utf8_name_to_cp437(run.presentation->png_file().string()) + ": " +
                     e.what());
      status = kFailed;
    }
  }
  switch_back(run.m, run.startup);
  throw host::ProgramEnd{status};
}

[[noreturn]] void end_for(PreviewRun& run, const Bytes& reason) {
  run.m.announce(reason);
  end_program(run, kFailed);
}

void load_driver_and_tables(PreviewRun& run) {
  show_at_row_25(run, kInitializingColumn, kInitializingText);
  run.loaded.tables = build_preview_tables();
  const Bytes& name = run.settings.driver_file;
  if (!exists(run.m, name)) {
    const Bytes line = driver_missing_line(name);
    show_at_row_25(run, 1, line);
    end_for(run, line);
  }
  run.loaded.driver = read_driver_file(run.m, name);
  const Driver& d = run.loaded.driver;
  if (!select_tables(run.loaded.tables.lists, d.box_type(), d.national_type(), d.custom_national_table())) {
    show_at_row_25(run, 1, kIllegalTableTypeText);
    run.m.announce(kIllegalTableTypeText);
    beep_pattern(run.m.speaker());
    beep_pattern(run.m.speaker());
    run.m.wait_key();
    end_program(run, kFailed);
  }
}

void poll_abort(PreviewRun& run) {
  run.presentation->update(run.screen);
  if (std::optional<host::Key> k = run.presentation->poll_key(run.m); k && k->ch == host::key::kEsc)
    end_program(run, 0);
}

void open_presentation(PreviewRun& run, const RunOptions& options) {
  if (options.png_file) {
    run.presentation = Presentation::to_png(*options.png_file);
    return;
  }
  std::string why_not;
  // The keys that close it: Esc while the page is drawn, any key after.
  const Bytes title = "bvpreview: " + run.loaded.file_name + " - Esc closes, any key once drawn";
  run.presentation = Presentation::in_window(host::cp437_to_utf8(title), why_not);
  if (!run.presentation) {
    // Nothing to draw on: as without a colour adapter.
    short_beep(run.m.speaker());
    end_for(run, "A display or --png FILE is needed to draw the form: " + why_not);
  }
}

void run_flow(PreviewRun& run, const RunOptions& options) {
  host::Machine& m = run.m;
  run.startup = remember_startup_directory(m);
  run.settings = load_settings(m);
  run.adapter = ask_adapter_probes(options.adapter);
  load_driver_and_tables(run);

  // Without the data directory nothing is loaded: the page is drawn empty.
  const bool directory_ok = switch_to_data_directory(m, options.form_name, run.settings.data_path) == 0;
  run.loaded.file_name = form_file_name(options.form_name);
  if (directory_ok &&
      load_preview_form(m, run.loaded.file_name, run.loaded.form, run.loaded.extent) == FormLoad::FormFileMissing)
    end_for(run, file_not_found(run.loaded.file_name));

  const std::optional<host::GraphicsMode> mode = select_screen(run.adapter);
  if (!mode) {
    short_beep(m.speaker());
    end_for(run, "No colour graphics adapter: the form cannot be drawn");
  }
  open_presentation(run, options);
  const PageGeometry page = page_geometry_for(*mode, run.settings, run.loaded.extent);
  draw_preview(m, run.loaded, page, *mode, run.screen, [&run] { poll_abort(run); });
  run.presentation->update(run.screen);

  switch_back(m, run.startup);
  short_beep(m.speaker());
  run.presentation->wait_key(m);
  end_program(run, 0);
}

}  // namespace

int run_preview_program(host::Machine& m, const RunOptions& options) {
  PreviewRun run(m);
  try {
    run_flow(run, options);
  } catch (const host::ProgramEnd& end) {
    return end.status;
  }
  return 0;
}

}  // namespace bv::preview
