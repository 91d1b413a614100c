// The printer driver: any file as a driver record, read from memory and from
// a real file (the same driver both ways), every reader of it, and the
// character tables it selects applied to every byte value.
#include "common/char_tables.h"
#include "common/char_translation.h"
#include "common/driver_file.h"
#include "common/machine_routines.h"
#include "fuzz/fuzz_support.h"
#include "host/machine.h"
#include "print/startup/driver_loader.h"

namespace {

using bv::Bytes;
using bv::ControlPair;

ControlPair pair(int k) { return static_cast<ControlPair>(k); }

// Compares what the accessors return, not raw file bytes, and stops at the first difference.
// Widths are compared for all 256 codes in each of fonts 1 to 6.
bool same_driver(const bv::Driver& a, const bv::Driver& b) {
  for (int k = 0; k < bv::kControlPairs; ++k)
    if (a.pair_start(pair(k)) != b.pair_start(pair(k)) || a.pair_end(pair(k)) != b.pair_end(pair(k))) return false;
  for (int font = 1; font <= 6; ++font) {
    if (a.line_height(font) != b.line_height(font) || a.font_string(font) != b.font_string(font)) return false;
    for (int code = 0; code <= 255; ++code)
      if (a.char_width(font, code) != b.char_width(font, code)) return false;
  }
  return a.printer_kind() == b.printer_kind() && a.driver_description() == b.driver_description() &&
         a.national_type() == b.national_type() && a.custom_national_table() == b.custom_national_table() &&
         a.box_type() == b.box_type() && a.mark_pair() == b.mark_pair() && a.mark_string() == b.mark_string();
}

// These rules hold for a driver made from any input, however short or damaged, so nothing here
// depends on the file making sense.
void check_fields(const bv::Driver& d) {
  bvfuzz::require(d.driver_description().size() == 50, "the description is 50 bytes");
  bvfuzz::require(d.mark_string().size() == 9, "the mark string is 9 bytes");
  bvfuzz::require(d.custom_national_table().size() == 48, "the custom national table is 48 bytes");
  for (int k = 0; k < bv::kControlPairs; ++k) {
    // Pairs 0 to 11 have 25-byte fields and the later ones 10-byte fields: k = 11 gives 25, k = 12
    // gives 10.
    const std::size_t width = k <= 11 ? 25 : 10;
    for (const Bytes* s : {&d.pair_start(pair(k)), &d.pair_end(pair(k))}) {
      bvfuzz::require(s->size() <= width, "a control sequence fits its field");
      // The empty test must come first, since back() on an empty string is undefined.
      bvfuzz::require(s->empty() || s->back() != ' ', "a control sequence has no trailing blank");
    }
  }
  // The mark pair is a byte of the file: a number past the table has empty sequences.
  if (static_cast<int>(d.mark_pair()) >= bv::kControlPairs)
    bvfuzz::require(d.pair_start(d.mark_pair()).empty() && d.pair_end(d.mark_pair()).empty(),
                    "a mark pair past the table has empty sequences");
  (void)d.family();
  // Fonts 0 and 7 lie just outside the 1 to 6 that same_driver compares, so the readers are also
  // called with numbers past both ends. The line height is discarded: the call only has to return.
  for (int font = 0; font <= 7; ++font) {
    (void)d.line_height(font);
    bvfuzz::require(d.char_width(font, 0) == 0 && d.char_width(font, 176) == 0, "codes 0 and 176 have no width");
  }
}

// The tables as the print program makes them for the driver.
void check_tables(const bv::Driver& d) {
  // The rule runs one way: a refusal must come with a national type above 9, but a type above 9 is
  // not required to be refused.
  const std::optional<bv::print::LoadedDriver> loaded = bv::print::prepare_driver(d);
  if (!loaded) {
    bvfuzz::require(d.national_type() > 9, "only national types above 9 are refused");
    return;
  }
  // A reference into loaded, which therefore has to outlive the translations below.
  const bv::CharTables& t = loaded->tables;
  Bytes every_byte;
  // The counter is an int because a char could not hold 256, the value that ends the loop. The
  // result is one 256-byte string holding 00h to FFh in order, so one call per routine covers
  // every byte value.
  for (int c = 0; c <= 255; ++c) every_byte += static_cast<char>(c);
  (void)bv::translate_national_char_path(t, every_byte);
  (void)bv::translate_national_dot_path(t, every_byte);
  (void)bv::prefix_control_bytes(t, every_byte);
  (void)bv::prefix_low_bytes(t, every_byte);
  (void)bv::expand_shading_anchors(every_byte);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Both statics are made on the first input and reused. The folder must come first, as the
  // machine is built over its path; statics are destroyed in reverse order, so the machine is gone
  // before the folder is removed.
  static const bvfuzz::ScratchFolder folder;
  static const host::TestMachine machine = host::make_test_machine(folder.path(), folder.path());
  const Bytes bytes = bvfuzz::input_bytes(data, size);

  const bv::Driver driver = bv::Driver::from_bytes(bytes);
  check_fields(driver);
  check_tables(driver);

  // The write truncates, so a short input leaves no tail of a longer one before it, which would
  // make the two drivers differ.
  folder.write("FUZZ.DRV", bytes);
  bvfuzz::require(bv::exists(machine.machine->drives(), "FUZZ.DRV"), "the driver file is found");
  bvfuzz::require(same_driver(bv::read_driver_file(machine.machine->drives(), "FUZZ.DRV"), driver),
                  "a driver file and the same bytes in memory give the same driver");
  return 0;
}
