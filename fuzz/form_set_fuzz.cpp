// The print program's form loader over a whole form set in a folder: the
// form, text-window, field-definition, default-values and form-settings
// files. Input: one byte of switches (bit 0 fields mode, bit 1 data-file
// mode, bit 2 stored date and time texts), one byte saying which files exist
// (bit k for file k), then the five files cut by the separator.
#include <array>

#include "common/data_directory.h"
#include "common/form_files.h"
#include "fuzz/fuzz_support.h"
#include "print/io/file_access.h"
#include "print/startup/form_loader.h"
#include "print/startup/run_flow.h"

namespace {

using bv::Bytes;

constexpr std::array<const char*, 5> kFiles = {"FUZZ.FRM", "FUZZ.FRX", "FUZZ.FRF", "FUZZ.FRD", "FUZZ.FRC"};

void check_model(const bv::FormModel& form) {
  for (int r = 1; r <= bv::kGridRows; ++r)
    bvfuzz::require(form.row(r).size() == static_cast<std::size_t>(bv::kGridColumns), "every grid row is 170 cells");
  bvfuzz::require(form.field_count() >= 0 && form.field_count() <= bv::kFieldCount, "the field count is 0 to 200");
  for (int e = 0; e < bv::kWindowCount; ++e)
    if (form.window(e).type != 0)
      bvfuzz::require(bv::window_anchored(form, form.window(e)), "a window kept is anchored");
  for (int i = 1; i <= bv::kFieldCount; ++i)
    bvfuzz::require(form.value(i).find('\xf7') == Bytes::npos, "byte 247 in a value is translated to a quote");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bvfuzz::ScratchFolder folder;
  if (size < 2) return 0;
  const unsigned switches = data[0];
  const unsigned present = data[1];
  const std::vector<Bytes> inputs = bvfuzz::split_files(bvfuzz::input_bytes(data + 2, size - 2), kFiles.size());
  folder.empty();
  for (std::size_t k = 0; k < kFiles.size(); ++k)
    if (present & (1u << k)) folder.write(kFiles[k], inputs[k]);

  // A machine of its own for every input, so that nothing it keeps grows.
  const host::TestMachine machine = host::make_test_machine(folder.path(), folder.path());
  bv::print::RunOptions options;
  options.settings.data_path = ".";
  options.settings.output_device = "LPT1";
  options.settings.copies = 1;
  options.startup = bv::remember_startup_directory(machine.machine->drives());
  options.switches.fields_mode = (switches & 1) != 0;
  options.switches.data_file_mode = options.switches.fields_mode && (switches & 2) != 0;
  options.switches.no_substitution = options.switches.fields_mode && (switches & 4) != 0;
  options.form_name = "FUZZ";
  const bv::print::Console console = host::console_of(*machine.machine);
  bv::print::MessageLine messages(machine.machine->screen(), machine.machine->speaker(), console);
  messages.set_colours(15, 1);
  bv::print::ErrorTrap trap(messages, machine.machine->screen(), console);
  bv::print::FileAccess files(machine.machine->drives(), options, messages, trap);
  const bv::print::Loaded<bv::print::LoadedForm> loaded = bv::print::load_form(
      files, messages, machine.machine->clock(), options.switches, bv::form_file_name(options.form_name));
  check_model(loaded.value.model);
  // A missing form file outside fields mode ends the program.
  if (loaded.end == bv::print::LoadEnd::FormFileMissing)
    bvfuzz::require(!(present & 1) && !options.switches.fields_mode, "only a missing form file ends the program");
  return 0;
}
