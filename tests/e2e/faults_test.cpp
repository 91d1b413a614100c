// Printer and disk faults met by the built programs: a port whose target
// fails, a disk that fills up or reports an error while a file is written.
// What reached the target is compared with the job a sound run prints, and
// every file the run writes is either as it was or whole.
#include <gtest/gtest.h>

#include "tests/e2e/demo_folder.h"

namespace {

namespace fs = std::filesystem;
using bvtest::DemoFolder;
using bvtest::RunOptions;
using bvtest::RunResult;

const std::string kPrinterNotReady = "[ 99] \u00ab\u00ab\u00ab Printer Not Ready \u00bb\u00bb\u00bb";
const std::string kMediaError = "[ 72] \u00ab\u00ab\u00ab Media Error \u00bb\u00bb\u00bb";
const std::string kEsc = "\x1b";

// ---- Printer faults ------------------------------------------------------------

// A data run of 60 invoices through a tagged driver (about 130 KB, more than
// a pipe holds), printed once into a disk file as the job a sound printer gets.
struct PrinterFault : DemoFolder {
  PrinterFault() {
    tagged_data_run(20);
    print_to("REF.PRN");
    const RunResult sound = print({"DEMO", "/DAT", "/P"});
    EXPECT_EQ(sound.status, 0) << sound.err;
    job = dir.read("REF.PRN");
    fs::remove(dir / "REF.PRN");
  }
  std::string job;
};

// The fault hits after this many bytes of the job, inside a string.
constexpr std::size_t kFaultAt = 5000;

TEST(Faults, APrinterFaultIsRetriedOnceOrCancelledWithNothingMoreSent) {
  enum class Reached { Job, FirstBytes };
  struct Case {
    const char* what;
    std::string device;   // FORM.CFG's output device
    std::string mapping;  // BV_LPT1, "" for none
    std::string fault;    // a fault rule for the target, "" for none
    std::vector<std::string> keys;  // the answers to the messages, in turn
    std::string message;
    std::size_t messages;
    int status;
    const char* target;  // the file the bytes reach
    Reached reached;
  };
  const std::string fails_once = ":EIO:after=" + std::to_string(kFaultAt) + ":times=1";
  const std::string head = "|head -c " + std::to_string(kFaultAt) + " > got.prn";
  const std::vector<Case> cases = {
      {"a printer that fails once, retried", "LPT1", "lpt1.out", "write:*/lpt1.out" + fails_once, {"x"},
       kPrinterNotReady, 1, 0, "lpt1.out", Reached::Job},
      {"a printer that fails once, cancelled", "LPT1", "lpt1.out", "write:*/lpt1.out" + fails_once, {kEsc},
       kPrinterNotReady, 1, 3, "lpt1.out", Reached::FirstBytes},
      {"a command that stops reading, cancelled", "LPT1", head, "", {kEsc}, kPrinterNotReady, 1, 3, "got.prn",
       Reached::FirstBytes},
      {"a command that stops reading, retried in vain", "LPT1", head, "", {"x", kEsc}, kPrinterNotReady, 2, 3,
       "got.prn", Reached::FirstBytes},
      {"a command that ends before reading", "LPT1", "|exit 0", "", {"x", kEsc}, kPrinterNotReady, 2, 3, "", {}},
      {"a device that is full, retried in vain", "LPT1", "/dev/full", "", {"x", "x", kEsc}, kPrinterNotReady, 3, 3,
       "", {}},
      {"a disk file with a media error, retried", "OUT.PRN", "", "write:*/OUT.PRN" + fails_once, {"x"}, kMediaError,
       1, 0, "OUT.PRN", Reached::Job},
      {"a disk file with a media error, cancelled", "OUT.PRN", "", "write:*/OUT.PRN" + fails_once, {kEsc},
       kMediaError, 1, 3, "OUT.PRN", Reached::FirstBytes},
      {"a disk that fills up", "OUT.PRN", "", "write:*/OUT.PRN:ENOSPC:after=" + std::to_string(kFaultAt), {},
       "Unexpected error (61) encountered.", 1, 1, "OUT.PRN", Reached::FirstBytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrinterFault f;
    f.print_to(c.device);
    RunOptions options;
    if (!c.fault.empty()) options.env = bvtest::fault_environment(c.fault);
    if (!c.mapping.empty()) options.env["BV_LPT1"] = c.mapping.starts_with("lpt1") ? (f.dir / c.mapping).string() : c.mapping;
    for (const std::string& key : c.keys) options.answers.push_back({c.message, key});
    const RunResult r = f.print({"DEMO", "/DAT", "/P"}, options);
    ASSERT_FALSE(bvtest::killed(r)) << r.err;
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(bvtest::occurrences(r.err, c.message), c.messages) << r.err;
    if (c.status == 3) {
      EXPECT_NE(r.err.find("Printing cut short at form"), std::string::npos) << r.err;
    }
    if (*c.target == '\0') continue;
    // A retry sends the bytes the target did not take, once; a cancel sends
    // nothing more, the failed bytes included.
    const std::string reached = f.dir.read(c.target);
    EXPECT_BYTES_EQ(c.reached == Reached::Job ? f.job : f.job.substr(0, kFaultAt), reached);
  }
}

}  // namespace
