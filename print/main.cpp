// bvprint: prints a form through a printer driver to a printer port, a serial
// port or a disk file.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "host/runtime_error.h"
#include "print/startup/run_flow.h"

namespace {

const char* kUsage =
    "Usage: bvprint [NAME[.FRM]] [/P] [/DAT] [/FO] [/FI] [/DE]\n"
    "Prints the form NAME through the printer driver named in FORM.CFG.\n"
    "  /P    do not wait for the printer port to report ready\n"
    "  /DAT  print the form once per record of NAME.DAT\n"
    "  /FO   rewrite FORM.CFG at the end (copies, orientation)\n"
    "  /FI   fill the data fields from NAME.FRD, rewrite FORM.CFG\n"
    "  /DE   as /FI, with the stored date and time texts\n"
    "Host: BV_DRIVE_X, BV_LPTn, BV_COMn, BV_ROWS, BV_SCREEN_LOG, BV_PORTS.\n"
    "See bvprint(1).\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  bv::print::CommandLine command_line = bv::print::parse_command_line(words);
  if (command_line.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (command_line.version) {
    std::printf("bvprint %s\n", BV_VERSION);
    return 0;
  }
  if (!command_line.unknown_options.empty()) {
    std::fprintf(stderr, "bvprint: unknown option %s\n%s", command_line.unknown_options.front().c_str(), kUsage);
    return 64;
  }
  auto machine = host::make_host_machine();
  int status = 0;
  try {
    status = bv::print::run_print_program(*machine, command_line);
  } catch (const host::ProgramEnd& end) {
    status = end.status;
  }
  machine->finish(status);
  return status;
}
