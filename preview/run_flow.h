#pragma once
// The preview program's flow: settings, driver and character tables, the
// switch to the data directory, the form, the drawing, the final key. Every
// ending makes the start-up drive and directory current again. Exit status 0
// after a normal end or an Esc abort, 1 when something needed was missing
// (form file, driver, colour adapter, a display or --png) or the PNG file
// could not be written; one line on standard error then says what.
#include <filesystem>
#include <optional>

#include "common/bytes.h"
#include "common/settings.h"
#include "host/machine.h"
#include "host/video_adapter.h"

namespace bv::preview {

// The command line and the environment, as main settles them before the run;
// const for the whole run.
struct RunOptions {
  Bytes form_name;
  std::optional<std::filesystem::path> png_file;  // absolute
  host::VideoAdapter adapter = host::VideoAdapter::Vga;
  Bytes driver_file;               // --driver, for this run instead of FORM.CFG's; empty: FORM.CFG's
  SettingsFolder settings_folder;  // where FORM.CFG is read
};

int run_preview_program(host::Machine& machine, const RunOptions& options);

}  // namespace bv::preview
