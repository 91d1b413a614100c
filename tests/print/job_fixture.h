#pragma once
// A print job on the in-memory machine: a driver from DriverBuilder with the
// character tables made for it, grid rows filled directly, and the bytes that
// reached the printer port.
#include <optional>
#include <string>
#include <vector>

#include "print/job/print_job.h"
#include "print/startup/driver_loader.h"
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

// The driver with its tables, as the driver loader makes them.
inline bv::print::LoadedDriver loaded(const DriverBuilder& driver) {
  return *bv::print::prepare_driver(bv::Driver::from_bytes(driver.bytes()));
}

struct JobFixture {
  explicit JobFixture(const DriverBuilder& driver, const std::vector<std::string>& rows = {}, int width = 79,
                      const std::string& output_device = "LPT1")
      : f(25, output_device) {
    f.printer = loaded(driver);
    f.page.print_width = width;
    for (std::size_t i = 0; i < rows.size(); ++i) f.form.set_row(static_cast<int>(i + 1), rows[i]);
  }
  // One job; the bytes the port holds afterwards. The rows to print are
  // taken at the first job and kept for the run, as the run flow does.
  const std::string& print(int form_number = 1) {
    if (!job_rows) job_rows = bv::print::rows_to_print(f.form);
    bv::print::JobSetup job = f.job(form_number);
    job.rows = *job_rows;
    bv::print::print_job(job, f.out, f.messages, f.progress, f.files);
    return f.printed();
  }
  host::MemoryDevices::Port& port() { return f.tm.devices->port("LPT1"); }

  PrintFixture f;
  std::optional<int> job_rows;
};

inline const std::string kCrLf = "\r\n";

}  // namespace bvtest
