// bvpreview: draws a form as a sheet of paper, in a window or into a PNG file.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/config_dir.h"
#include "host/machine.h"
#include "preview/command_line.h"
#include "preview/run_flow.h"

namespace {

const char* kUsage =
    "Usage: bvpreview NAME[.FRM] [--png FILE] [--driver FILE] [--config-dir DIR]\n"
    "Draws the form NAME as a sheet of paper, with the font metrics of the printer\n"
    "driver named in FORM.CFG, in a window (X11 or Wayland); Esc stops the drawing,\n"
    "any key ends the program.\n"
    "  --png FILE        write the drawn page to FILE (a PNG) instead of opening\n"
    "                    a window\n"
    "  --driver FILE     the printer driver (a .DRV) instead of FORM.CFG's, for this\n"
    "                    run only (FORM.CFG is not changed)\n"
    "  --config-dir DIR  FORM.CFG in DIR instead of the current folder (also\n"
    "                    BV_CONFIG_DIR)\n"
    "  --help, --version\n"
    "Host: BV_ADAPTER (VGA, EGA, CGA, MONO), BV_CONFIG_DIR, BV_DRIVE_X, BV_ROWS.\n"
    "See bvpreview(1).\n";

constexpr int kUsageStatus = 64;

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  const bv::preview::CommandLine command_line = bv::preview::parse_command_line(words);
  if (command_line.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (command_line.version) {
    std::printf("bvpreview %s\n", BV_VERSION);
    return 0;
  }
  if (!command_line.errors.empty()) {
    std::fprintf(stderr, "bvpreview: %s\n%s", command_line.errors.front().c_str(), kUsage);
    return kUsageStatus;
  }
  // The settings folder is named from where the program was started, on the
  // drives the machine will have.
  const bv::ConfigDir config_dir =
      bv::config_dir_from_environment(host::Drives::from_environment(), command_line.config_dir);
  if (!config_dir.error.empty()) {
    std::fprintf(stderr, "bvpreview: %s\n", config_dir.error.c_str());
    return kUsageStatus;
  }
  const bv::preview::RunOptions options{
      command_line.form_name,
      // The file is named relative to where the program was started, whatever
      // the data directory is.
      command_line.png ? std::optional(std::filesystem::absolute(command_line.png_file)) : std::nullopt,
      host::video_adapter_from_environment(),
      command_line.driver_file,
      config_dir.folder,
  };
  auto machine = host::make_host_machine();
  const int status = bv::preview::run_preview_program(*machine, options);
  machine->finish(status);
  return status;
}
