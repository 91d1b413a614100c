// The field-definition file: at most 200 fields, a field of 0 lines or 0
// columns is disabled, texts fit their record widths.
#include "common/form_files.h"
#include "fuzz/fuzz_support.h"

// Reads any bytes into a fresh FormModel, so no field is left over from an earlier input, then
// checks the model.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bv::Bytes file = bvfuzz::input_bytes(data, size);
  bv::FormModel form;
  bv::read_fields(form, file);
  const int count = form.field_count();
  bvfuzz::require(count >= 0 && count <= bv::kFieldCount, "the field count is 0 to 200");

  // Goes through all the slots, not just the first count, so that the unused ones are checked too.
  for (int i = 1; i <= bv::kFieldCount; ++i) {
    const bv::Field& f = form.field(i);
    for (const int attribute : f.attributes())
      bvfuzz::require(attribute >= 0 && attribute <= 255, "an attribute is a byte value");
    // Either zero is enough to require kind 0.
    if (f.lines == 0 || f.width == 0) bvfuzz::require(f.kind == 0, "a field without lines or columns is disabled");
    bvfuzz::require(f.text1.size() <= 25 && f.text2.size() <= 25 && f.text3.size() <= 70,
                    "field texts fit their widths");
    // With a count of 3, fields 4 to 200 must all have kind 0.
    if (i > count) bvfuzz::require(f.kind == 0, "no field above the count is enabled");
  }
  return 0;
}
