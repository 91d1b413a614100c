// The whole drawing and how it ends: the polls of the three passes and of a
// picture counted across the page, and the drawing stopped at the very poll
// that sees the abort key, from a grid row, a picture row or a window entry.
#include "preview/draw_preview.h"

#include <gtest/gtest.h>

#include "host/machine.h"
#include "tests/preview/preview_fixture.h"
#include "tests/support/test_support.h"

namespace {

using bv::preview::DrawingOutcome;

TEST(DrawPreview, StopsAtThePollThatSeesTheAbortKey) {
  // Row 5 holds the anchor of window 0, a picture of 10 rows: one line-art
  // poll, one text poll, then 10 picture rows and 201 window entries.
  bvtest::TempDir dir;
  std::string pcx(128, '\0');
  pcx[3] = 1, pcx[8] = static_cast<char>(159), pcx[10] = 9, pcx[65] = 1, pcx[66] = 20;
  for (int row = 0; row < 10; ++row) pcx += std::string("\xD4\x00", 2);
  dir.write("LOGO.PCX", pcx);
  auto t = host::make_test_machine(dir.path(), dir.path());
  struct Case {
    const char* label;
    int abort_at;  // 0: never
    DrawingOutcome outcome;
    int polls;
  };
  const Case cases[] = {
      {"no abort key", 0, DrawingOutcome::Complete, 213},
      {"after the line-art row", 1, DrawingOutcome::Aborted, 1},
      {"after the text row", 2, DrawingOutcome::Aborted, 2},
      {"after the picture's first row", 3, DrawingOutcome::Aborted, 3},
      {"after window entry 0", 13, DrawingOutcome::Aborted, 13},
      {"after the last window entry", 213, DrawingOutcome::Aborted, 213},
  };
  for (const Case& c : cases) {
    bvtest::PreviewPage p;
    std::string row5(80, ' ');
    row5[9] = '\x7F';
    p.loaded.form.set_row(5, row5);
    p.loaded.form.window(0) = bv::Window{4, 5, 10, "\x08LOGO.PRN"};
    int polls = 0;
    const DrawingOutcome outcome = bv::preview::draw_preview(
        t.machine->drives(), p.loaded, p.page, host::GraphicsMode::Vga16, p.screen,
        [&polls, &c] { return ++polls == c.abort_at; });
    EXPECT_EQ(outcome, c.outcome) << c.label;
    EXPECT_EQ(polls, c.polls) << c.label;
  }
}

}  // namespace
