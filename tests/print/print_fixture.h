#pragma once
// The parts of a print run on the in-memory machine over a temporary folder:
// scripted keys, captured printer bytes (MemoryDevices, keyed by the output
// device name), recorded tones, a fixed clock; the message line on the
// bottom row in white on blue, the output device LPT1.
#include "common/data_directory.h"
#include "common/form_model.h"
#include "host/machine.h"
#include "print/io/file_access.h"
#include "print/page/job_setup.h"
#include "print/io/output_channel.h"
#include "print/page/page_geometry.h"
#include "print/screen/error_trap.h"
#include "print/screen/message_line.h"
#include "print/state/loaded_driver.h"
#include "print/passes/job_progress.h"
#include "print/state/run_options.h"
#include "print/state/run_status.h"
#include "print/startup/run_flow.h"
#include "tests/support/test_support.h"

namespace bvtest {

struct PrintFixture {
  explicit PrintFixture(int rows = 25, const bv::Bytes& output_device = "LPT1")
      : tm(host::make_test_machine(dir.path(), dir.path(), rows)),
        options(run_options(*tm.machine, output_device)),
        console(host::console_of(*tm.machine)),
        messages(tm.machine->screen(), tm.machine->speaker(), console),
        trap(messages, tm.machine->screen(), console),
        out(tm.machine->devices(), tm.machine->drives(), console, messages, trap, options.settings.output_device),
        files(tm.machine->drives(), options, messages, trap) {
    messages.set_colours(15, 1);
    messages.set_bottom_row(rows);
    // As the run flow does: the machine writes what the message line holds
    // back before it shows the screen.
    tm.machine->set_before_show([this] { messages.show_held_back(); });
  }
  PrintFixture(const PrintFixture&) = delete;
  PrintFixture& operator=(const PrintFixture&) = delete;
  // The options of a run in the fixture's folder; the channel and the file
  // access are made from them.
  static bv::print::RunOptions run_options(host::Machine& machine, const bv::Bytes& output_device) {
    bv::print::RunOptions options;
    options.settings.output_device = output_device;
    options.settings.data_path = ".";
    options.settings.copies = 1;
    options.settings.carriage_width = 79;
    options.startup = bv::remember_startup_directory(machine.drives());
    return options;
  }
  // The text of screen row (1-based) of the active page, as the user would
  // see it now: with what the message line holds back written.
  std::string screen_row(int row) {
    messages.show_held_back();
    std::string s;
    for (int c = 0; c < 80; ++c) s += static_cast<char>(tm.machine->screen().char_at(0, row - 1, c));
    return s;
  }
  int attr(int row, int column) {
    messages.show_held_back();
    return tm.machine->screen().attr_at(0, row - 1, column - 1);
  }
  const std::string& printed(const std::string& device = "LPT1") { return tm.devices->port(device).bytes; }
  host::Machine& machine() { return *tm.machine; }
  // Printing stopped as the user stops it, by Esc at the next string sent.
  void stop_printing() {
    tm.keys->push(host::kEscKey);
    out.send("stopped");
  }

  // A print job's view of the fixture: its driver, form and page setup, with
  // the fields and windows indexed afresh.
  bv::print::JobSetup job(int form_number = 1) {
    passes = bv::print::index_passes(form);
    return {printer, form, page, bv::print::rows_to_print(form), form_number, passes};
  }

  TempDir dir;
  host::TestMachine tm;
  bv::print::RunOptions options;
  bv::print::RunStatus status;  // the run's status as the run flow keeps it from the steps' outcomes
  bv::print::Console console;
  bv::print::MessageLine messages;
  bv::print::ErrorTrap trap;
  bv::print::OutputChannel out;
  bv::print::FileAccess files;
  bv::print::LoadedDriver printer;
  bv::FormModel form;
  bv::print::PageSetup page;
  bv::print::JobProgress progress;
  bv::print::PassIndex passes;
};

}  // namespace bvtest
