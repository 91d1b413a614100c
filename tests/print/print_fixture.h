#pragma once
// A print run on the in-memory machine over a temporary folder: scripted keys,
// captured printer bytes (MemoryDevices, keyed by the output device name),
// recorded tones, a fixed clock.
#include "host/machine.h"
#include "print/run_state.h"
#include "tests/support/test_support.h"

namespace bvtest {

struct PrintFixture {
  explicit PrintFixture(int rows = 25) : tm(host::make_test_machine(dir.path(), dir.path(), rows)), run(*tm.machine) {
    run.colours.values = {0, 7, 0, 3, 15, 1, 14, 4, 15, 1, 14, 3};
    run.message_fg = 15;
    run.message_bg = 1;
    run.message_attr = 0x1F;
    run.bottom_row = rows;
    run.settings.output_device = "LPT1";
    run.settings.copies = 1;
    run.settings.carriage_width = 79;
  }
  // The text of screen row (1-based) of the active page.
  std::string screen_row(int row) const {
    std::string s;
    for (int c = 0; c < 80; ++c) s += static_cast<char>(tm.machine->screen().char_at(0, row - 1, c));
    return s;
  }
  int attr(int row, int column) const { return tm.machine->screen().attr_at(0, row - 1, column - 1); }
  const std::string& printed(const std::string& device = "LPT1") { return tm.devices->port(device).bytes; }

  TempDir dir;
  host::TestMachine tm;
  bv::print::PrintRun run;
};

}  // namespace bvtest
