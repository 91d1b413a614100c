// FORM.CFG and FORM.VID (input: the two files, cut by the separator): loaded
// as the programs load them, then saved and loaded again, which must give the
// same settings and colours.
#include "common/settings.h"
#include "fuzz/fuzz_support.h"
#include "host/machine.h"

namespace {

using bv::Bytes;

// Texts holding a double quote are written unchanged and do not read back as
// one item (the format has no escape); the end-of-file byte cannot be read.
bool texts_survive_a_save(const bv::Settings& s) {
  for (const Bytes* text : {&s.data_path, &s.driver_file, &s.output_device})
    if (text->find_first_of("\"\x1a") != Bytes::npos) return false;
  return true;
}

bool same_settings(const bv::Settings& a, const bv::Settings& b) {
  return a.data_path == b.data_path && a.driver_file == b.driver_file && a.output_device == b.output_device &&
         a.carriage_width == b.carriage_width && a.copies == b.copies && a.reserved[1] == b.reserved[1] &&
         a.reserved[2] == b.reserved[2] && a.landscape == b.landscape && a.no_snow == b.no_snow &&
         a.font_number == b.font_number && a.feature_flags == b.feature_flags && a.reserved8_copy == b.reserved8_copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bvfuzz::ScratchFolder folder;
  static const host::TestMachine machine = host::make_test_machine(folder.path(), folder.path());
  host::Drives& drives = machine.machine->drives();
  const std::vector<Bytes> files = bvfuzz::split_files(bvfuzz::input_bytes(data, size), 2);
  folder.write("FORM.CFG", files[0]);
  folder.write("FORM.VID", files[1]);

  bv::Settings settings = bv::load_settings(drives);
  bvfuzz::require(settings.font_number >= 0 && settings.font_number <= 15, "the soft-font number is 0 to 15");
  const bv::Settings loaded = settings;
  bv::save_settings(drives, settings);
  if (texts_survive_a_save(loaded))
    bvfuzz::require(same_settings(bv::load_settings(drives), loaded), "saved settings load back the same");

  bv::ScreenColours colours;
  bvfuzz::require(bv::load_screen_colours(drives, colours), "FORM.VID is found");
  const bv::ScreenColours loaded_colours = colours;
  bv::save_screen_colours(drives, colours);
  bvfuzz::require(bv::load_screen_colours(drives, colours) && colours.values == loaded_colours.values,
                  "saved colours load back the same");
  return 0;
}
