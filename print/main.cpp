// bvprint: prints a form through a printer driver to a printer port, a serial
// port or a disk file.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "common/config_dir.h"
#include "host/runtime_error.h"
#include "print/startup/run_flow.h"

namespace {

const char* kUsage =
    "Usage: bvprint [NAME[.FRM]] [/P] [/DAT] [/FO] [/FI] [/DE] [OPTION...]\n"
    "Prints the form NAME through the printer driver named in FORM.CFG.\n"
    "  /P    do not wait for the printer port to report ready\n"
    "  /DAT  print the form once per record of NAME.DAT\n"
    "  /FO   rewrite FORM.CFG at the end (copies, orientation)\n"
    "  /FI   fill the data fields from NAME.FRD, rewrite FORM.CFG\n"
    "  /DE   as /FI, with the stored date and time texts\n"
    "For this run only (FORM.CFG keeps its own values, also when rewritten):\n"
    "  --driver FILE       the printer driver (a .DRV) instead of FORM.CFG's\n"
    "  --output DEVICE     LPT1-LPT3, COM1-COM9, NUL, a file or \"|command\"\n"
    "  --printer QUEUE     one job per run to the CUPS queue (lp -d QUEUE)\n"
    "  --pdf FILE          the printed pages drawn into one PDF\n"
    "  --png PATTERN       ... and as PNG pages (page-%03d.png)\n"
    "  --paper PAPER       letter (default), a4 or legal, for --pdf, --png, --printer\n"
    "  --data FILE         the records from FILE, a .DAT or a .csv (as /DAT)\n"
    "  --header            the CSV file's first row names the columns\n"
    "  --replace           print \"?\" for what code page 437 cannot hold\n"
    "  --records N[-M]     only records N to M of the data file (as /DAT)\n"
    "  --dry-run           no counter moves and no settings file is rewritten\n"
    "  --config-dir DIR    FORM.CFG and FORM.VID in DIR (also BV_CONFIG_DIR)\n"
    "  --help, --version\n"
    "Host: BV_DRIVE_X, BV_LPTn, BV_COMn, BV_ROWS, BV_SCREEN_LOG, BV_PORTS, BV_CONFIG_DIR.\n"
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
  // The settings folder is named from where the program was started, on the
  // drives the machine will have.
  const bv::ConfigDir config_dir =
      bv::config_dir_from_environment(host::Drives::from_environment(), command_line.config_dir);
  if (command_line.usage_errors.empty() && !config_dir.error.empty())
    command_line.usage_errors.push_back(config_dir.error);
  if (!command_line.usage_errors.empty()) {
    std::fprintf(stderr, "bvprint: %s\n%s", command_line.usage_errors.front().c_str(), kUsage);
    return 64;
  }
  // The outputs are named from where the program was started, whatever the
  // data directory is.
  bv::print::RunChoices& choices = command_line.choices;
  if (!choices.pdf_file.empty()) choices.pdf_file = std::filesystem::absolute(choices.pdf_file);
  if (!choices.png_pattern.empty()) choices.png_pattern = std::filesystem::absolute(choices.png_pattern);
  if (!choices.data_file.empty()) choices.data_file = std::filesystem::absolute(choices.data_file);
  auto machine = host::make_host_machine();
  // No word at all: the run goes on as it always did (the form ".FRM" is not
  // found), and the usage says what was expected.
  if (command_line.no_words) {
    machine->report("bvprint: no form named");
    std::string usage = kUsage;
    for (std::size_t start = 0, end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
      machine->report(usage.substr(start, end - start));
  }
  for (const std::string& word : command_line.unknown_switches)
    machine->report("bvprint: unknown switch " + word + ": taken as part of the form name");
  int status = 0;
  try {
    status = bv::print::run_print_program(*machine, command_line, config_dir.folder);
  } catch (const host::ProgramEnd& end) {
    status = end.status;
  }
  machine->finish(status);
  return status;
}
