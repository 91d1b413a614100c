// bvconfig: the full-screen menu that edits the shared settings files
// FORM.CFG and FORM.VID of the current directory.
#include <cstdio>
#include <cstring>

#include "config/menu.h"

namespace {

const char* kUsage =
    "Usage: bvconfig\n"
    "Edits FORM.CFG and FORM.VID in the current directory: screen type and colours,\n"
    "data directory, output device, printer driver and carriage width.\n"
    "Host: BV_DRIVE_X, BV_PORTS, BV_ROWS, BV_ADAPTER, BV_SCREEN_LOG.\n"
    "See bvconfig(1).\n";

}  // namespace

int main(int argc, char** argv) {
  for (int word = 1; word < argc; ++word) {
    if (std::strcmp(argv[word], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[word], "--version") == 0) {
      std::printf("bvconfig %s\n", BV_VERSION);
      return 0;
    }
    // Other words are ignored: the program takes no arguments.
    if (std::strncmp(argv[word], "--", 2) == 0) {
      std::fprintf(stderr, "bvconfig: unknown option %s\n%s", argv[word], kUsage);
      return 64;
    }
  }
  auto machine = host::make_host_machine();
  return bv::config::run_and_finish(*machine);
}
