// The program flow in memory: keys from a script, tones recorded.
#include "preview/run_flow.h"

#include <gtest/gtest.h>

#include "tests/support/png_reader.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace {

// Runs the whole preview program on a test machine whose files live in a temporary directory, then
// judges it by its exit code, keys, tones, current directory and the PNG it leaves. Each test
// queues its keys or replaces files first, calls run() once, and only then looks at pixels, since
// the picture is read back from disk.
struct PreviewRun {
  PreviewRun() {
    dir.write("START/FORM.CFG", bvtest::cfg_line("\\DATA", "TEST.DRV", "LPT1"));
    dir.write("START/TEST.DRV", bvtest::DriverBuilder().widths(4, 30).line_height(4, 50).bytes());
    // Row 1 a line, row 2 a line, row 3 text.
    dir.write("DATA/PAGE.FRM", bvtest::form_file({"\xC4\xC4", "\xC4\xC4", "AB"}));
  }
  int run() {
    bv::preview::RunOptions options;
    options.form_name = "PAGE";
    options.png_file = dir / "page.png";
    return bv::preview::run_preview_program(*t.machine, options);
  }
  // An image that cannot be decoded counts as not black.
  bool black(int x, int y) {
    auto image = bvtest::decode_png(dir.read("page.png"));
    return image && image->at(x, y) == host::Rgb{0, 0, 0};
  }
  bvtest::TempDir dir;
  // Must stay below dir: members are initialised in declaration order, and this one uses the
  // directory's path.
  host::TestMachine t = host::make_test_machine(dir.path(), dir / "START");
};

TEST(PreviewFlow, EscWhileDrawingEndsAtOnceInTheStartupDirectory) {
  PreviewRun r;
  r.t.keys->push(host::kEscKey, 2);  // seen by the second poll, after row 2 of the line art
  EXPECT_EQ(r.run(), 0);
  EXPECT_EQ(r.t.machine->drives().current_path(), "\\START");
  EXPECT_TRUE(r.black(15, 19 - 4)) << "row 1 was drawn";
  EXPECT_TRUE(r.black(15, 26 - 4)) << "row 2 was drawn";
  // Row 3 ends at y = 34 and its letter box would be 7 pixels high, so y = 31 lies on the left
  // edge of "A".
  EXPECT_FALSE(r.black(15, 34 - 3)) << "the text pass never ran";
  EXPECT_TRUE(r.t.tones->played.empty()) << "no beep: the drawing never ended";
}

TEST(PreviewFlow, KeysDuringDrawingAreDiscardedAndTheBeepComesBeforeTheFinalKey) {
  PreviewRun r;
  r.t.keys->push(host::Key{'x', 0});
  r.t.keys->push(host::Key{'q', 0}, 1000);  // held back from every poll: only the final wait takes it
  EXPECT_EQ(r.run(), 0);
  // Had 'x' survived the drawing, the final wait would have taken it and left 'q' in the queue.
  EXPECT_TRUE(r.t.keys->exhausted());
  EXPECT_EQ(r.t.keys->waits(), 1);
  EXPECT_EQ(r.t.tones->played.size(), 1u);
  EXPECT_EQ(r.t.machine->drives().current_path(), "\\START");
  EXPECT_TRUE(r.black(15, 34 - 3)) << "the text pass drew \"A\"";
}

TEST(PreviewFlow, AnUndefinedNationalTableTypeEndsAfterAKey) {
  PreviewRun r;
  r.dir.write("START/TEST.DRV", bvtest::DriverBuilder().national_type(10).bytes());
  EXPECT_EQ(r.run(), 1);
  EXPECT_EQ(r.t.machine->announcements().back(), "Illegal translation table type.");
  EXPECT_EQ(r.t.tones->played.size(), 2u) << "the beep pattern twice";
  EXPECT_EQ(r.t.keys->waits(), 1);
  EXPECT_FALSE(r.dir.exists("page.png"));
}

}  // namespace
