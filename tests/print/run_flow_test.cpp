// The whole print program on the in-memory machine, where a test can look at
// the printer at the moment the program waits for a key.
#include "print/startup/run_flow.h"

#include <gtest/gtest.h>

#include "host/runtime_error.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace bv::print {
namespace {

// Keys from a script; at every wait for one, what the printer port holds.
class WatchingKeyboard : public host::ScriptedKeyboard {
 public:
  explicit WatchingKeyboard(const host::MemoryDevices& devices) : devices_(devices) {}
  host::Key wait() override {
    const auto port = devices_.ports_by_name.find("LPT1");
    at_waits.push_back(port == devices_.ports_by_name.end() ? "" : port->second.bytes);
    return ScriptedKeyboard::wait();
  }
  std::vector<std::string> at_waits;

 private:
  const host::MemoryDevices& devices_;
};

struct WholeRun {
  WholeRun() {
    auto devices_owned = std::make_unique<host::MemoryDevices>();
    devices = devices_owned.get();
    auto keys_owned = std::make_unique<WatchingKeyboard>(*devices);
    keys = keys_owned.get();
    host::Machine::Parts parts{host::TextScreen(25),
                               std::move(keys_owned),
                               nullptr,
                               host::ScreenLog(),
                               host::Drives(host::Drives::Roots{{'C', dir.path()}}, dir.path()),
                               std::move(devices_owned),
                               std::make_unique<host::RecordingSpeaker>(),
                               std::make_unique<host::FixedClock>(host::LocalTime{2026, 12, 22, 9, 5, 0}),
                               false};
    machine = std::make_unique<host::Machine>(std::move(parts));
    dir.write("FORM.VID", bvtest::colour_vid());
    dir.write("FORM.CFG", bvtest::cfg_line(".", "LASER.DRV", "LPT1", 79, 1, 0));  // soft font 0
  }
  int run(const std::vector<std::string>& args) {
    try {
      return run_print_program(*machine, parse_command_line(args));
    } catch (const host::ProgramEnd& end) {
      return end.status;
    }
  }
  bvtest::TempDir dir;
  host::MemoryDevices* devices = nullptr;
  WatchingKeyboard* keys = nullptr;
  std::unique_ptr<host::Machine> machine;
};

// Bytes sent before a numbered message are with the printer when the
// message waits: the soft font, and the lines of a window before an
// inclusion window whose file is missing.
TEST(RunFlow, EverythingSentReachesThePrinterBeforeAnyWait) {
  WholeRun r;
  bvtest::DriverBuilder d;
  d.kind(1).pair(0, "<J>", "</J>").pair(9, "<L>", "<P>").pair(12, "<V", ">").pair(13, "<H", ">");
  r.dir.write("LASER.DRV", d.bytes());
  r.dir.write("BVFONT0.USP", "the soft font ");
  r.dir.write("NOTE.FRM", bvtest::form_file({"\x7F", "\x7F"}));
  r.dir.write("NOTE.FRX", bvtest::window_record(1, 1, 1, "Hi") + bvtest::window_record(2, 1, 1, "\x08MISSING.PCL"));
  EXPECT_EQ(r.run({"NOTE", "/P"}), 0);
  ASSERT_EQ(r.keys->at_waits.size(), 1u) << "the 405 message";
  const std::string before_wait = "the soft font <J><P>1<V0><H0>Hi50<V1>-50<H0>";
  EXPECT_BYTES_EQ(before_wait, r.keys->at_waits[0]);
  EXPECT_EQ(r.machine->announcements().back().substr(0, 30), "[405] File (MISSING.PCL) Not F");
}

// A disk error of the output file cancelled while the soft font goes out
// counts with the form's load, as a cancelled read of the soft font does:
// nothing is printed. Without a soft font the same error cuts the first form
// short.
TEST(RunFlow, ACancelledOutputErrorBeforeTheFirstForm) {
  struct Case {
    const char* what;
    int kind;
    int status;
    const char* said;
  };
  const Case cases[] = {
      {"while the soft font goes out", 1, 2, "Nothing printed: reading the form was cancelled"},
      {"at the first form", 12, 3, "Printing cut short at form 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WholeRun r;
    r.dir.write("LASER.DRV", bvtest::DriverBuilder().kind(c.kind).bytes());
    r.dir.write("BVFONT0.USP", "the soft font");
    r.dir.write("NOTE.FRM", bvtest::form_file({"NOTE"}));
    r.devices->open_failures = {host::rt::kPathNotFound};  // answered with Esc: no keys are left
    EXPECT_EQ(r.run({"NOTE", "/P"}), c.status);
    EXPECT_EQ(r.machine->announcements().back(), c.said);
  }
}

}  // namespace
}  // namespace bv::print
