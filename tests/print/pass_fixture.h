#pragma once
// The data-field and text-window passes over a print run whose driver has
// readable control pairs: pair k prints as "<k>" before and "</k>" after.
#include "print/passes/field_pass.h"
#include "print/passes/window_pass.h"
#include "tests/print/job_fixture.h"

namespace bvtest {

inline DriverBuilder readable_driver(int kind = 3) {
  DriverBuilder d;
  d.kind(kind);
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 11}) d.pair(k, "<" + std::to_string(k) + ">", "</" + std::to_string(k) + ">");
  for (int font = 1; font <= 6; ++font) d.widths(font, 30);
  return d;
}

struct PassFixture : PrintFixture {
  explicit PassFixture(const DriverBuilder& d = readable_driver()) { use_driver(d); }

  void use_driver(const DriverBuilder& d) { printer = loaded(d); }

  // The bytes one pass sends for grid row r.
  std::string fields(int r, bv::print::PrintPath path = bv::print::PrintPath::Character) {
    return capture([&] { bv::print::field_pass(job(), r, strip, path, out, progress); });
  }
  std::string windows(int r, bv::print::PrintPath path = bv::print::PrintPath::Character) {
    return capture([&] { bv::print::window_pass(job(), r, strip, path, out, progress); });
  }

  template <class Pass>
  std::string capture(Pass&& pass) {
    const std::size_t before = printed().size();
    pass();
    out.flush();
    return printed().substr(before);
  }

  bv::print::Strip strip{1, 79, 1, 1};
};

}  // namespace bvtest

// A pass has side effects: its bytes are taken once, then compared.
#define EXPECT_SENDS(expected, pass)    \
  do {                                  \
    const std::string sent_ = (pass);   \
    EXPECT_BYTES_EQ((expected), sent_); \
  } while (0)
