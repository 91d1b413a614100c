// Printer and disk faults met by the built programs: a port whose target
// fails, a disk that fills up or reports an error while a file is written.
// What reached the target is compared with the job a sound run prints, and
// every file the run writes is either as it was or whole.
#include <gtest/gtest.h>

#include <functional>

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

// ---- Disk faults on the saves --------------------------------------------------

// A save that fails at any step leaves the old file whole and nothing beside
// it, and says so: bvprint through its error trap, bvconfig on its prompt line.
TEST(Faults, ASaveThatFailsLeavesTheOldFileWhole) {
  struct Program {
    const char* what;
    std::string file;  // the file the run saves
    std::function<RunResult(const DemoFolder&, RunOptions)> run;
  };
  const Program programs[] = {
      {"bvprint /FO", "FORM.CFG",
       [](const DemoFolder& d, RunOptions o) { return d.print({"DEMO", "/FO", "/P"}, std::move(o)); }},
      {"bvconfig, the carriage width", "FORM.CFG",
       [](const DemoFolder& d, RunOptions o) {
         o.stdin_bytes = "63";
         return d.run(BVCONFIG_PATH, {}, std::move(o));
       }},
      {"bvconfig, the screen type", "FORM.VID",
       [](const DemoFolder& d, RunOptions o) {
         o.stdin_bytes = "12";
         return d.run(BVCONFIG_PATH, {}, std::move(o));
       }},
  };
  struct Fault {
    const char* rule;  // on every file of the folder
    int code;          // the run-time error the save meets
  };
  const Fault faults[] = {
      {"write:*:ENOSPC", 61},      {"write:*:ENOSPC:after=12", 61}, {"write:*:EIO:after=12", 72},
      {"fsync:*:EIO", 72},         {"fsync:*:ENOSPC", 61},          {"link:*:ENOSPC", 61},
      {"rename:*:EIO", 72},        {"close:*:EIO", 72},
      // A file whose owner a new file cannot be given is rewritten in place:
      // the old bytes go back when a write fails.
      {"fchown:*:EPERM;write:*:ENOSPC:after=12:times=1", 61},
      {"fchown:*:EPERM;write:*:EIO:after=12:times=1", 72},
  };
  for (const Program& p : programs) {
    for (const Fault& fault : faults) {
      SCOPED_TRACE(std::string(p.what) + ", " + fault.rule);
      DemoFolder d;
      d.print_to("NUL");
      const std::string before = d.dir.read(p.file);
      const std::vector<std::string> names = d.names();
      std::string rules = fault.rule;
      for (std::size_t at = 0; (at = rules.find(":*:", at)) != std::string::npos; at += 3)
        rules.replace(at, 3, ":" + d.dir.path().string() + "*:");
      RunOptions options;
      options.env = bvtest::fault_environment(rules);
      const RunResult r = p.run(d, options);
      ASSERT_FALSE(bvtest::killed(r)) << r.err;
      EXPECT_BYTES_EQ(before, d.dir.read(p.file));
      EXPECT_EQ(d.names(), names) << "nothing left beside it";
      const bool config = std::string(p.what).starts_with("bvconfig");
      if (config) {
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.err.find("««« " + p.file + " Not Saved - " +
                             (fault.code == 61 ? "Disk Full" : "Media Error")),
                  std::string::npos)
            << r.err;
      } else if (fault.code == 61) {
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("Unexpected error (61) encountered."), std::string::npos) << r.err;
      } else {
        EXPECT_NE(r.err.find(kMediaError), std::string::npos) << r.err;
      }
    }
  }
}

// ---- Disk faults on the counter update ------------------------------------------

// A printed form moves its counter on in DEMO.FRF (field 2, A-0999 becomes
// A-1000); a write that fails on the way leaves every record as it was.
struct CounterForm : DemoFolder {
  CounterForm() {
    print_to("NUL");
    std::string definitions = dir.read("DEMO.FRF");
    definitions.replace(kCounterText, 6, "A-0999");
    dir.write("DEMO.FRF", definitions);
  }
  static constexpr std::size_t kCounterText = 127 + 57;  // text 3 of field 2
};

TEST(Faults, ACounterUpdateThatFailsLeavesTheRecordsWhole) {
  CounterForm sound;
  const std::string before = sound.dir.read("DEMO.FRF");
  ASSERT_EQ(sound.print({"DEMO", "/FI", "/P"}).status, 0);
  const std::string moved_on = sound.dir.read("DEMO.FRF");
  ASSERT_EQ(moved_on.substr(CounterForm::kCounterText, 6), "A-1000");

  struct Fault {
    std::string rule;
    std::string says;
  };
  const Fault faults[] = {
      {"write:*:ENOSPC", "Unexpected error (61) encountered."},
      {"write:*:ENOSPC:after=60", "Unexpected error (61) encountered."},
      {"write:*:EIO:after=60", kMediaError},
      {"write:*:EIO", kMediaError},
      {"fsync:*:EIO", kMediaError},
      {"rename:*:ENOSPC", "Unexpected error (61) encountered."},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.rule);
    CounterForm d;
    std::string rule = fault.rule;
    rule.replace(rule.find(":*:"), 3, ":" + d.dir.path().string() + "*:");
    RunOptions options;
    options.env = bvtest::fault_environment(rule);
    const RunResult r = d.print({"DEMO", "/FI", "/P"}, options);
    ASSERT_FALSE(bvtest::killed(r)) << r.err;
    EXPECT_NE(r.err.find(fault.says), std::string::npos) << r.err;
    const std::string after = d.dir.read("DEMO.FRF");
    EXPECT_TRUE(after == before || after == moved_on) << bvtest::describe_difference(before, after);
    EXPECT_EQ(d.names(), sound.names()) << "nothing left beside it";
  }
}

}  // namespace
