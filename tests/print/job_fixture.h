#pragma once
// A print job on the in-memory machine: a driver from DriverBuilder, the
// character tables selected for it, grid rows filled directly, and the bytes
// that reached the printer port.
#include <string>
#include <vector>

#include "common/char_tables.h"
#include "print/steps.h"
#include "tests/print/print_fixture.h"
#include "tests/support/fixtures.h"

namespace bvtest {

// Control pairs that show themselves in the output: pair k start "<k>", end
// "</k>"; pair 0 frames the job, pair 8 moves the head ("[" and "]"), pair 10
// ejects the page and its end, the literal-print prefix, is "\".
inline DriverBuilder tagged_driver(int kind) {
  DriverBuilder d;
  d.kind(kind).pair(0, "<J>", "</J>").pair(8, "[", "]").pair(10, "<FF>", "\\");
  for (int k : {1, 2, 3, 4, 5, 6, 7, 11}) d.pair(k, "<" + std::to_string(k) + ">", "</" + std::to_string(k) + ">");
  return d;
}

struct JobFixture {
  explicit JobFixture(const DriverBuilder& driver, const std::vector<std::string>& rows = {}, int width = 79) {
    use_driver(driver);
    f.run.print_width = width;
    for (std::size_t i = 0; i < rows.size(); ++i) f.run.form.set_row(static_cast<int>(i + 1), rows[i]);
  }
  void use_driver(const DriverBuilder& driver) {
    bv::print::PrintRun& run = f.run;
    run.driver = bv::Driver::from_bytes(driver.bytes());
    run.tables = bv::build_filters();
    run.tables.literal_prefix = run.driver.pair_end(bv::ControlPair::PageEject);
    bv::select_tables(run.tables, run.driver.box_type(), run.driver.national_type(),
                      run.driver.custom_national_table());
  }
  // One job; the bytes the port holds afterwards.
  const std::string& print() {
    bv::print::print_job(f.run);
    return f.printed();
  }
  host::MemoryDevices::Port& port() { return f.tm.devices->port("LPT1"); }

  PrintFixture f;
};

inline const std::string kCrLf = "\r\n";

}  // namespace bvtest
