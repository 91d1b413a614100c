// The whole print program over files that are all outside bytes: FORM.CFG,
// FORM.VID, the driver, the form set and the data file, so that whatever the
// readers accept is also printed. Input: one byte of switches (bit 0 /DAT,
// bit 1 /FI, bit 2 /DE, bit 3 /FO), then the nine files of kFiles cut by the
// separator. The run ends with one of its exit statuses, and never on the
// unexpected-error box for a fault of the program itself (codes 5, 7 and 9:
// an index out of range, memory, any other fault).
#include <array>

#include "common/picture.h"
#include "fuzz/fuzz_support.h"
#include "host/runtime_error.h"
#include "print/screen/error_trap.h"
#include "print/startup/run_flow.h"

namespace {

using bv::Bytes;

constexpr std::array<const char*, 9> kFiles = {"FORM.CFG", "FORM.VID", "FUZZ.DRV", "FUZZ.FRM", "FUZZ.FRX",
                                               "FUZZ.FRF", "FUZZ.FRD", "FUZZ.FRC", "FUZZ.DAT"};

constexpr long kStringsBeforeEsc = 20000;
constexpr int kSpareEscapes = 16;

// The box's line as the error trap announces it (a name from a file may hold
// the same words, so only the whole line counts). The first run proves that
// the trap's own box is recognised.
bool ended_on_own_fault(const host::Machine& m) {
  for (const long code : {host::rt::kIllegalFunctionCall, host::rt::kOutOfMemory, host::rt::kSubscriptOutOfRange}) {
    const Bytes line = bv::fit(bv::format_picture("  Unexpected error (##) encountered.", {code}), 58);
    for (const std::string& announced : m.announcements())
      if (announced == line) return true;
  }
  return false;
}

bool own_fault_recognised(const std::filesystem::path& folder) {
  const host::TestMachine machine = host::make_test_machine(folder, folder);
  const bv::print::Console console = host::console_of(*machine.machine);
  bv::print::MessageLine messages(machine.machine->screen(), machine.machine->speaker(), console);
  bv::print::ErrorTrap trap(messages, machine.machine->screen(), console);
  try {
    trap.unexpected_error(host::rt::kSubscriptOutOfRange);
  } catch (const host::ProgramEnd&) {
  }
  return ended_on_own_fault(*machine.machine);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bvfuzz::ScratchFolder folder;
  static const bool recognised = own_fault_recognised(folder.path());
  bvfuzz::require(recognised, "the unexpected-error box is recognised");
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
  // The user presses Esc once the run has sent this many byte strings: a
  // form set asking for thousands of copies or records is cut short as a
  // user would cut it, so that every input runs in a fraction of a second.
  // Every wait for a key takes one Esc (as it would without keys), so there
  // are some to spare for the messages before printing.
  for (int k = 0; k < kSpareEscapes; ++k) machine.keys->push(host::kEscKey, kStringsBeforeEsc);
  int status = 0;
  try {
    status = bv::print::run_print_program(*machine.machine, bv::print::parse_command_line(words));
  } catch (const host::ProgramEnd& end) {
    status = end.status;
  }
  bvfuzz::require(status >= bv::print::exit_code(bv::print::ExitStatus::Printed) &&
                      status <= bv::print::exit_code(bv::print::ExitStatus::CutShort),
                  "the run ends with one of its exit statuses");
  bvfuzz::require(!ended_on_own_fault(*machine.machine), "the run never ends on a fault of its own");
  return 0;
}
