// bvconfig: the full-screen menu that edits the shared settings files
// FORM.CFG and FORM.VID of the current directory, or of the folder of
// --config-dir (BV_CONFIG_DIR).
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/config_dir.h"
#include "config/menu.h"
#include "host/long_options.h"

namespace {

const char* kUsage =
    "Usage: bvconfig [--config-dir DIR]\n"
    "Edits FORM.CFG and FORM.VID in the current directory: screen type and colours,\n"
    "data directory, output device, printer driver and carriage width.\n"
    "  --config-dir DIR  FORM.CFG, FORM.VID and form.col in DIR instead of the\n"
    "                    current folder (also BV_CONFIG_DIR)\n"
    "  --help, --version\n"
    "Host: BV_CONFIG_DIR, BV_DRIVE_X, BV_PORTS, BV_ROWS, BV_ADAPTER, BV_SCREEN_LOG.\n"
    "See bvconfig(1).\n";

constexpr int kUsageStatus = 64;

const std::vector<host::LongOption> kLongOptions = {{"help", false}, {"version", false}, {"config-dir", true}};

}  // namespace

int main(int argc, char** argv) {
  // Words that are no option are ignored: the program takes no arguments.
  const host::ParsedWords parsed = host::parse_long_options({argv + 1, argv + argc}, kLongOptions);
  std::optional<std::string> config_dir;
  for (const host::GivenOption& option : parsed.options) {
    if (option.name == "help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (option.name == "version") {
      std::printf("bvconfig %s\n", BV_VERSION);
      return 0;
    }
    if (option.name == "config-dir") config_dir = option.value;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "bvconfig: %s\n%s", parsed.error.c_str(), kUsage);
    return kUsageStatus;
  }
  const bv::ConfigDir folder = bv::config_dir_from_environment(host::Drives::from_environment(), config_dir);
  if (!folder.error.empty()) {
    std::fprintf(stderr, "bvconfig: %s\n", folder.error.c_str());
    return kUsageStatus;
  }
  auto machine = host::make_host_machine();
  return bv::config::run_and_finish(*machine, folder.folder);
}
