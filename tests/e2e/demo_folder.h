#pragma once
// A fresh copy of examples/demo in a temporary folder, as a user has it:
// FORM.CFG prints the form set DEMO through PLAIN.DRV into the disk file
// DEMO.PRN. A test changes what it needs and runs the built programs there.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace bvtest {

struct DemoFolder {
  DemoFolder() {
    for (const auto& entry : std::filesystem::directory_iterator(BV_SOURCE_DIR "/examples/demo"))
      std::filesystem::copy_file(entry.path(), dir / entry.path().filename().string());
  }
  RunResult run(const std::string& program, const std::vector<std::string>& args, RunOptions options = {}) const {
    options.cwd = dir.path();
    return run_program(program, args, options);
  }
  RunResult print(const std::vector<std::string>& args, RunOptions options = {}) const {
    return run(BVPRINT_PATH, args, std::move(options));
  }
  // FORM.CFG naming another output device (through PLAIN.DRV).
  void print_to(const std::string& device) const { dir.write("FORM.CFG", cfg_line(".", "PLAIN.DRV", device)); }
  // PLAIN.DRV as a tagged character printer, and DEMO.DAT with `copies`
  // copies of its records: a job whose pieces read in a failing test.
  void tagged_data_run(int copies) const {
    DriverBuilder tagged;
    tagged.description("Tagged").kind(3).pair(0, "<J>", "</J>").pair(4, "<4>", "</4>").pair(7, "<7>", "</7>");
    tagged.pair(8, "[", "]").pair(10, "<FF>", "\\");
    dir.write("PLAIN.DRV", tagged.bytes());
    const std::string records = dir.read("DEMO.DAT");
    std::string data;
    for (int i = 0; i < copies; ++i) data += records;
    dir.write("DEMO.DAT", data);
  }
  // The names in the folder, sorted.
  std::vector<std::string> names() const { return names_in(dir.path()); }
  TempDir dir;
};

inline bool killed(const RunResult& r) {
  return r.err.find("[test harness: program killed after timeout]") != std::string::npos;
}

}  // namespace bvtest
