// A data-file run of a million records prints every form and holds no more
// memory than a run of a thousand: nothing grows with the records printed.
#include <gtest/gtest.h>

#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace {

// A one-field form on the demo's plain printer, printed into a disk file.
struct OneFieldForm {
  explicit OneFieldForm(int records) {
    dir.write("FORM.VID", bvtest::colour_vid());
    dir.write("FORM.CFG", bvtest::cfg_line(".", "PLAIN.DRV", "OUT.PRN"));
    dir.write("PLAIN.DRV", bvtest::read_file(BV_SOURCE_DIR "/examples/demo/PLAIN.DRV"));
    dir.write("ONE.FRM", bvtest::form_file({"No."}));
    bvtest::FieldDef field;
    field.row = 1, field.column = 5, field.width = 7;
    dir.write("ONE.FRF", bvtest::field_record(field));
    std::string data;
    for (int r = 1; r <= records; ++r) data += std::to_string(r) + "\r\n";
    dir.write("ONE.DAT", data);
  }
  bvtest::RunResult run() const {
    bvtest::RunOptions options;
    options.cwd = dir.path();
    options.timeout_s = 120;
    return bvtest::run_program(BVPRINT_PATH, {"ONE", "/DAT", "/P"}, options);
  }
  bvtest::TempDir dir;
};

TEST(LongRun, AMillionRecordsPrintInTheMemoryOfAThousand) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer keeps freed memory in quarantine: the resident size says nothing here";
#endif
  OneFieldForm short_run(1000);
  const bvtest::RunResult small = short_run.run();
  ASSERT_EQ(small.status, 0) << small.err;

  OneFieldForm long_run(1000000);
  const bvtest::RunResult big = long_run.run();
  ASSERT_EQ(big.status, 0) << big.err;
  const std::string printed = long_run.dir.read("OUT.PRN");
  EXPECT_EQ(bvtest::occurrences(printed, "\f"), 1000000u) << "a page per record";
  EXPECT_TRUE(printed.ends_with("No.\r    1000000\r\r\n\f")) << bvtest::hex(printed.substr(printed.size() - 16));
  EXPECT_LT(big.max_rss_kb, small.max_rss_kb + 1024) << "kB, against " << small.max_rss_kb << " kB for 1,000";
}

}  // namespace
