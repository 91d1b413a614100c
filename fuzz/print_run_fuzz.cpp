// The whole print program over files that are all outside bytes: FORM.CFG,
// FORM.VID, the driver, the form set and the data file, so that whatever the
// readers accept is also printed. Input: one byte of switches (bit 0 /DAT,
// bit 1 /FI, bit 2 /DE, bit 3 /FO), then the nine files of kFiles cut by the
// separator. The run ends with one of its exit statuses, and never on the
// unexpected-error box for a fault of the program itself (codes 5, 7 and 9:
// an index out of range, memory, any other fault).
#include <array>

#include "fuzz/fuzz_support.h"
#include "print/run_flow.h"

namespace {

using bv::Bytes;

constexpr std::array<const char*, 9> kFiles = {"FORM.CFG", "FORM.VID", "FUZZ.DRV", "FUZZ.FRM", "FUZZ.FRX",
                                               "FUZZ.FRF", "FUZZ.FRD", "FUZZ.FRC", "FUZZ.DAT"};

bool ended_on_own_fault(const host::Machine& m) {
  for (const std::string& line : m.announcements())
    for (const char* code : {"(5)", "(7)", "(9)"})
      if (line.find("Unexpected error " + std::string(code)) != std::string::npos) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bvfuzz::ScratchFolder folder;
  if (size < 1) return 0;
  const unsigned switches = data[0];
  const std::vector<Bytes> files = bvfuzz::split_files(bvfuzz::input_bytes(data + 1, size - 1), kFiles.size());
  folder.empty();
  for (std::size_t k = 0; k < kFiles.size(); ++k)
    if (!files[k].empty()) folder.write(kFiles[k], files[k]);

  std::vector<std::string> words = {"FUZZ", "/P"};
  if (switches & 1) words.push_back("/DAT");
  if (switches & 2) words.push_back("/FI");
  if (switches & 4) words.push_back("/DE");
  if (switches & 8) words.push_back("/FO");

  // A machine of its own for every run: the captured printer bytes start empty.
  host::TestMachine machine = host::make_test_machine(folder.path(), folder.path());
  int status = 0;
  try {
    status = bv::print::run_print_program(*machine.machine, bv::print::parse_command_line(words));
  } catch (const host::ProgramEnd& end) {
    status = end.status;
  }
  bvfuzz::require(status >= 0 && status <= 2, "the run ends with one of its exit statuses");
  bvfuzz::require(!ended_on_own_fault(*machine.machine), "the run never ends on a fault of its own");
  return 0;
}
