// Rows to print, strip counts and strip geometry.
#include "print/page/page_geometry.h"

#include <gtest/gtest.h>

#include "tests/print/print_fixture.h"

namespace bv::print {
namespace {

TEST(PageGeometry, StripsNeeded) {
  struct Case {
    int x, w, strips;
  };
  for (const Case& c : {
           Case{79, 79, 1},
           Case{80, 79, 2},
           Case{158, 79, 2},
           Case{159, 79, 3},
           Case{170, 79, 3},
           Case{137, 136, 1},  // 1.0074 + 0.99 stays below 2
           Case{101, 100, 2},  // 1.01 + 0.99 reaches 2 in single precision
           Case{170, 170, 1},
           Case{170, 85, 2},
           Case{170, 1, 170},
       })
    EXPECT_EQ(strips_needed(c.x, c.w), c.strips) << c.x << "/" << c.w;
}

TEST(PageGeometry, StripColumns) {
  struct Case {
    int k, w, s, c;
  };
  for (const Case& c : {
           Case{1, 79, 1, 79},
           Case{2, 79, 80, 79},
           Case{3, 79, 159, 12},
           Case{1, 170, 1, 170},
           Case{1, 200, 1, 170},
           Case{2, 136, 137, 34},
       }) {
    Strip strip = strip_for(c.k, 3, c.w);
    EXPECT_EQ(strip.first_column, c.s) << "strip " << c.k << " width " << c.w;
    EXPECT_EQ(strip.width, c.c) << "strip " << c.k << " width " << c.w;
  }
}

TEST(PageGeometry, UpdateStripCountGrowsOnly) {
  bvtest::PrintFixture f;
    f.form.set_row(1, std::string(159, ' ') + "X");
  f.form.set_row(2, "short");
  Strip strip;
  update_strip_count(f.form, 2, print_width(79), strip);
  EXPECT_EQ(strip.count, 1);
  update_strip_count(f.form, 1, print_width(79), strip);
  EXPECT_EQ(strip.count, 3);
  update_strip_count(f.form, 2, print_width(79), strip);
  EXPECT_EQ(strip.count, 3);
  // A damaged carriage width of 0 prints at the default 79.
  Strip other;
  update_strip_count(f.form, 1, print_width(0), other);
  EXPECT_EQ(other.count, 3);
}

TEST(PageGeometry, RowsToPrint) {
  bvtest::PrintFixture f;
  EXPECT_EQ(rows_to_print(f.form), 0);
  f.form.set_row(7, "x");
  f.form.set_row(3, "y");
  EXPECT_EQ(rows_to_print(f.form), 7);
  f.form.set_row(102, std::string(1, '\0'));  // 00h is not a blank
  EXPECT_EQ(rows_to_print(f.form), 102);

  // Fields only: through the last line of the lowest field with a kind.
  f.form.fields_only = true;
  EXPECT_EQ(rows_to_print(f.form), 0);
  auto define = [&](int j, int row, int lines, int kind) {
    Field& field = f.form.field(j);
    field.row = row;
    field.kind = kind;
    field.lines = lines;
  };
  define(1, 3, 2, 1);
  define(2, 9, 4, 0);  // no field
  EXPECT_EQ(rows_to_print(f.form), 4);
  define(200, 5, 1, 2);
  EXPECT_EQ(rows_to_print(f.form), 5);
  // The page ends with the grid's last row.
  define(3, 100, 6, 1);
  EXPECT_EQ(rows_to_print(f.form), 102);
}

}  // namespace
}  // namespace bv::print
