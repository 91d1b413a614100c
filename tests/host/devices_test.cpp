#include "host/devices.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <stdlib.h>

#include <chrono>

#include "host/buffered_output.h"
#include "host/device_names.h"
#include "host/host_devices.h"
#include "host/memory_devices.h"
#include "host/private/printer_status.h"
#include "host/runtime_error.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
namespace rt = host::rt;
namespace lpt = host::lpt;

using bvtest::code_of;

void write_all(host::OutputTarget& target, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) sent += target.write(bytes.data() + sent, bytes.size() - sent);
}

TEST(DeviceName, KnowsThePortsAndNothingElse) {
  struct Case {
    const char* name;
    const char* device;  // nullptr for a disk file
  };
  const Case cases[] = {
      {"LPT1", "LPT1"}, {"lpt2:", "LPT2"}, {"Lpt3", "LPT3"}, {"PRN", "LPT1"},  {"prn:", "LPT1"},
      {"COM1", "COM1"}, {"com9", "COM9"},  {"NUL", "NUL"},   {"nul:", "NUL"},  {"LPT4", nullptr},
      {"COM0", nullptr}, {"LPT1.TXT", nullptr}, {"OUT.PRN", nullptr}, {"", nullptr}, {"LPT", nullptr},
  };
  for (const Case& c : cases) {
    auto device = host::device_name(c.name);
    if (c.device)
      EXPECT_EQ(device, std::optional<std::string>(c.device)) << c.name;
    else
      EXPECT_FALSE(device) << c.name;
  }
}

// The status lines of a real printer port and the BIOS status byte they make.
TEST(PrinterLines, MakeTheBiosStatusByte) {
  namespace line = host::detail::lp_line;
  // On line, no error, not busy, not acknowledging: what a healthy idle printer reports.
  const int healthy = line::kSelected | line::kError | line::kAcknowledge | line::kNotBusy;
  struct Case {
    const char* what;
    int lines;
    std::uint8_t bios;
    bool ready;
  };
  const Case cases[] = {
      {"healthy and idle", healthy, lpt::kReady, true},
      {"paper out", healthy | line::kPaperOut, lpt::kReady | lpt::kPaperOut, false},
      {"error line low", healthy & ~line::kError, lpt::kReady | lpt::kIoError, false},
      {"off line", healthy & ~line::kSelected, lpt::kNotBusy, true},
      {"busy", healthy & ~line::kNotBusy, lpt::kSelected, true},
      {"acknowledging", healthy & ~line::kAcknowledge, lpt::kReady | lpt::kAcknowledge, true},
      {"nothing on the lines", 0, lpt::kIoError | lpt::kAcknowledge, false},
      {"paper out with the error line low", (healthy | line::kPaperOut) & ~line::kError,
       lpt::kReady | lpt::kPaperOut | lpt::kIoError, false},
  };
  for (const Case& c : cases) {
    const std::uint8_t bios = host::detail::bios_status_from_lines(c.lines);
    EXPECT_EQ(bios, c.bios) << c.what;
    // What the printer-ready routine asks of it: no time-out, I/O error or paper out.
    EXPECT_EQ((bios & (lpt::kTimeout | lpt::kIoError | lpt::kPaperOut)) == 0, c.ready) << c.what;
  }
}

TEST(PrinterLines, AFailedWriteIsOutOfPaperOnlyWhenThePortSaysSo) {
  using host::detail::failed_printer_write_code;
  EXPECT_EQ(failed_printer_write_code(EIO, lpt::kReady | lpt::kPaperOut), rt::kOutOfPaper);
  EXPECT_EQ(failed_printer_write_code(EIO, lpt::kReady | lpt::kIoError), rt::kDeviceFault);
  EXPECT_EQ(failed_printer_write_code(EIO, lpt::kReady), rt::kDeviceFault);
  EXPECT_EQ(failed_printer_write_code(ENOSPC, lpt::kPaperOut), rt::kDeviceFault);
}

class Environment {
 public:
  Environment(std::initializer_list<std::pair<const char*, const char*>> vars) {
    for (auto [name, value] : vars) {
      names_.push_back(name);
      setenv(name, value, 1);
    }
  }
  ~Environment() {
    for (const char* name : names_) unsetenv(name);
  }

 private:
  std::vector<const char*> names_;
};

TEST(DeviceOptions, ComeFromTheEnvironment) {
  {
    Environment env({{"BV_LPT2", "|lp"}, {"BV_COM9", "/dev/ttyS0"}, {"BV_PORTS", "1,0"},
                     {"BV_DEVICE_TIMEOUT_MS", "250"}});
    auto options = host::device_options_from_environment();
    EXPECT_EQ(options.mapping, (std::map<std::string, std::string>{{"COM9", "/dev/ttyS0"}, {"LPT2", "|lp"}}));
    EXPECT_EQ(options.ports.parallel, 1);
    EXPECT_EQ(options.ports.serial, 0);
    EXPECT_EQ(options.stall_timeout_ms, 250);
  }
  Environment bad({{"BV_PORTS", "9,x"}, {"BV_DEVICE_TIMEOUT_MS", "-5"}, {"BV_LPT1", ""}});
  auto options = host::device_options_from_environment();
  EXPECT_TRUE(options.mapping.empty());
  EXPECT_EQ(options.ports.parallel, 3);
  EXPECT_EQ(options.ports.serial, 2);
  EXPECT_EQ(options.stall_timeout_ms, 5000);
}

// A time-out is a whole number of milliseconds above 0; anything else keeps
// the default: 0 would fail every printer that ever pauses, and there is no
// "wait for ever", which could hang a run.
TEST(DeviceOptions, TimeOutsTakeWholeMillisecondsAboveZero) {
  struct Case {
    const char* text;
    int stall_ms;    // BV_DEVICE_TIMEOUT_MS
    int command_ms;  // BV_COMMAND_TIMEOUT_MS
  };
  const Case cases[] = {
      {"0", 5000, 60000},           {"-1", 5000, 60000},          {"1", 1, 1},
      {"2147483647", 2147483647, 2147483647}, {"2147483648", 5000, 60000}, {"99999999999999999999", 5000, 60000},
      {"abc", 5000, 60000},         {"", 5000, 60000},            {" 250", 5000, 60000},
      {"250ms", 5000, 60000},       {"+250", 5000, 60000},        {"2.5", 5000, 60000},
  };
  for (const Case& c : cases) {
    Environment env({{"BV_DEVICE_TIMEOUT_MS", c.text}, {"BV_COMMAND_TIMEOUT_MS", c.text}});
    auto options = host::device_options_from_environment();
    EXPECT_EQ(options.stall_timeout_ms, c.stall_ms) << "\"" << c.text << "\"";
    EXPECT_EQ(options.command_end_timeout_ms, c.command_ms) << "\"" << c.text << "\"";
  }
}

// The shortest stall time-out still lets a device that takes bytes at once
// take them; the longest one does not overflow the deadline.
TEST(DeviceOptions, EdgeTimeOutsStillSendEverything) {
  bvtest::TempDir dir;
  host::Drives drives({{'C', dir.path()}}, dir.path());
  struct Case {
    int timeout_ms;
    std::size_t bytes;
  };
  // 1 ms: what a pipe holds goes at once; 2^31-1 ms: more than a pipe holds waits for the reader.
  for (const Case& c : {Case{1, 1000}, Case{2147483647, 200000}}) {
    SCOPED_TRACE(c.timeout_ms);
    host::DeviceOptions options;
    options.mapping = {{"LPT1", "|cat > '" + (dir / "out").string() + "'"}};
    options.stall_timeout_ms = c.timeout_ms;
    if (c.timeout_ms > 1) options.command_end_timeout_ms = c.timeout_ms;  // the command needs a moment to end
    auto devices = host::make_host_devices(options);
    host::BufferedOutput out(devices->open_output("LPT1", drives));
    out.append(std::string(c.bytes, 'x'));
    out.close();
    EXPECT_EQ(dir.read("out").size(), c.bytes);
  }
}

class HostDevicesTest : public ::testing::Test {
 protected:
  std::unique_ptr<host::Devices> devices(std::map<std::string, std::string> mapping, int command_end_timeout_ms = 1000) {
    host::DeviceOptions options;
    options.mapping = std::move(mapping);
    options.stall_timeout_ms = 200;
    options.command_end_timeout_ms = command_end_timeout_ms;
    return host::make_host_devices(options);
  }
  bvtest::TempDir dir_;
  host::Drives drives_{{{'C', dir_.path()}}, dir_.path()};
};

TEST_F(HostDevicesTest, ACommandGetsTheBytesAndItsFailureIsReportedAtClose) {
  auto devices = this->devices({{"LPT1", "|cat > '" + (dir_ / "out.bin").string() + "'"}, {"LPT2", "|exit 3"}});
  const std::string bytes("\x1B" "E\0\xFF page\r\n\x0C", 12);
  auto target = devices->open_output("PRN", drives_);
  write_all(*target, bytes);
  target->close();
  EXPECT_BYTES_EQ(dir_.read("out.bin"), bytes);
  EXPECT_EQ(devices->printer_status(1), lpt::kReady);

  auto failing = devices->open_output("LPT2:", drives_);
  code_of([&] { write_all(*failing, "x"); });  // may already find the command gone
  EXPECT_EQ(code_of([&] { failing->close(); }), rt::kDeviceFault);
}

TEST_F(HostDevicesTest, ACommandThatStopsReadingIsADeviceFault) {
  auto devices = this->devices({{"LPT1", "|sleep 30"}});
  auto target = devices->open_output("LPT1", drives_);
  host::BufferedOutput out(std::move(target));
  out.append(std::string(1 << 20, 'x'));  // more than any pipe holds
  EXPECT_EQ(code_of([&] { out.flush(); }), rt::kDeviceFault);
  EXPECT_GT(out.pending(), 0u);
  out.discard();
  EXPECT_EQ(code_of([&] { out.close(); }), rt::kDeviceFault);  // the command never ended by itself
}

// The wait for a printer command to finish is its own, longer than the stall
// time-out; the program is told when it begins and may give it up.
TEST_F(HostDevicesTest, ACommandIsWaitedForUntilItFinishesItsJob) {
  struct Case {
    const char* what;
    std::string command;
    int end_timeout_ms;
    bool give_up;
    int code;        // of close
    int begins;      // times the wait was announced
    bool finished;   // the command wrote its job
  };
  const std::string job = "'" + (dir_ / "job").string() + "'";
  const Case cases[] = {
      {"a quick command", "cat > " + job, 3000, false, 0, 0, true},
      {"slower than the stall time-out", "sleep 1; cat > " + job, 3000, false, 0, 1, true},
      {"longer than the wait", "cat > " + job + "; sleep 30", 800, false, rt::kDeviceFault, 1, true},
      {"given up", "echo $$ > '" + (dir_ / "pid").string() + "'; sleep 3; cat > " + job, 3000, true, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir_ / "job");
    auto devices = this->devices({{"LPT1", "|" + c.command}}, c.end_timeout_ms);
    int begins = 0;
    int asked = 0;
    devices->set_command_wait({[&] { ++begins; }, [&] {
                                 ++asked;
                                 return c.give_up;
                               }});
    auto target = devices->open_output("LPT1", drives_);
    write_all(*target, "the job");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(code_of([&] { target->close(); }), c.code);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(begins, c.begins);
    EXPECT_EQ(asked > 0, c.begins > 0);
    EXPECT_EQ(dir_.read("job") == "the job", c.finished);
    if (c.give_up) {
      EXPECT_LT(took, std::chrono::milliseconds(1500)) << "the wait was given up at once";
      const pid_t left = static_cast<pid_t>(std::atol(dir_.read("pid").c_str()));
      EXPECT_EQ(::kill(-left, SIGTERM), 0) << "the command was left to finish on its own";
    }
  }
}

// What failed and why, beside the code: the path, the port or the command as
// the user named it, and the system's reason with what it means here.
TEST_F(HostDevicesTest, AFailureSaysWhatFailedAndWhy) {
  using Kind = host::FailureCause::Kind;
  const auto cause_of = [](auto&& operation) {
    try {
      operation();
    } catch (const host::RuntimeError& error) {
      return error.cause();
    }
    return host::FailureCause{};
  };
  mkfifo((dir_ / "fifo").c_str(), 0600);
  auto devices = this->devices({{"LPT1", "|echo first >&2; echo 'lp: no such queue' >&2; exit 1"},
                                {"LPT2", "|nosuchcommand-bv"},
                                {"LPT3", (dir_ / "missing" / "lp0").string()},
                                {"COM1", (dir_ / "fifo").string()}});
  auto failing = devices->open_output("LPT1", drives_);
  code_of([&] { write_all(*failing, "x"); });
  const host::FailureCause ended = cause_of([&] { failing->close(); });
  EXPECT_EQ(ended.kind, Kind::CommandEnded);
  EXPECT_EQ(ended.subject, "|echo first >&2; echo 'lp: no such queue' >&2; exit 1");
  EXPECT_EQ(ended.reason, "exited with status 1: lp: no such queue");

  // A command that is not there stops reading at once; the write says how it ended.
  auto missing = devices->open_output("LPT2", drives_);
  host::BufferedOutput out(std::move(missing));
  out.append(std::string(1 << 20, 'x'));
  const host::FailureCause gone = cause_of([&] { out.flush(); });
  EXPECT_EQ(gone.kind, Kind::CommandEnded);
  EXPECT_TRUE(gone.reason.starts_with("exited with status 127: ")) << gone.reason;
  EXPECT_NE(gone.reason.find("not found"), std::string::npos) << gone.reason;
  out.discard();
  EXPECT_EQ(code_of([&] { out.close(); }), rt::kDeviceFault) << "close reports it as it always did";

  const host::FailureCause path = cause_of([&] { devices->open_output("LPT3", drives_); });
  EXPECT_EQ(path.kind, Kind::System);
  EXPECT_EQ(path.error_number, ENOENT);
  EXPECT_EQ(path.subject, (dir_ / "missing" / "lp0").string());

  const host::FailureCause fifo = cause_of([&] { devices->open_output("COM1", drives_); });
  EXPECT_EQ(fifo.reason, "no program reads the named pipe");
  const host::FailureCause disk_fifo = cause_of([&] { devices->open_output("FIFO", drives_); });
  EXPECT_EQ(disk_fifo.reason, "no program reads the named pipe");
  const host::FailureCause folder = cause_of([&] { devices->open_output("NOPE\\OUT.PRN", drives_); });
  EXPECT_EQ(folder.reason, "the folder " + (dir_ / "NOPE").string() + " is missing");

  // LPT1's command may have ended before the byte reaches it: whatever the
  // write meets, the port is no unmapped one.
  const host::FailureCause mapped = cause_of([&] { devices->open_output("LPT1", drives_)->write("x", 1); });
  EXPECT_NE(mapped.kind, Kind::PortNotMapped) << "LPT1 is mapped here";
  auto bare = this->devices({});
  const host::FailureCause off = cause_of([&] { bare->open_output("LPT2", drives_)->write("x", 1); });
  EXPECT_EQ(off.kind, Kind::PortNotMapped);
  EXPECT_EQ(off.subject, "LPT2");
  EXPECT_EQ(bare->port_mapping("LPT2"), std::nullopt);
  EXPECT_EQ(devices->port_mapping("LPT3"), (dir_ / "missing" / "lp0").string());
}

// A program is started without a shell: its arguments reach it as they are.
TEST_F(HostDevicesTest, AProgramGetsItsArgumentsWithoutAShell) {
  auto devices = this->devices({});
  const std::string out = (dir_ / "args").string();
  auto target = devices->open_program({"sh", "-c", "printf '%s|' \"$@\" > '" + out + "'; cat >> '" + out + "'", "x",
                                       "a b", "$(touch no)", ";"},
                                      "the program");
  write_all(*target, "bytes");
  target->close();
  EXPECT_EQ(dir_.read("args"), "a b|$(touch no)|;|bytes");
  EXPECT_FALSE(dir_.exists("no"));

  // A program that is not there does not start.
  EXPECT_EQ(code_of([&] { devices->open_program({"no-such-program-bv"}, "the program"); }), rt::kDeviceFault);
}

TEST_F(HostDevicesTest, AFullDeviceIsADeviceFault) {
  auto devices = this->devices({{"LPT1", "/dev/full"}});
  auto target = devices->open_output("LPT1", drives_);
  EXPECT_EQ(code_of([&] { target->write("abc", 3); }), rt::kDeviceFault);
}

TEST_F(HostDevicesTest, AnUnmappedPortIsASwitchedOffPrinter) {
  auto devices = this->devices({});
  EXPECT_EQ(devices->printer_status(1), lpt::kTimeout);
  EXPECT_EQ(devices->printer_status(4), lpt::kTimeout);
  auto target = devices->open_output("LPT1", drives_);
  EXPECT_EQ(code_of([&] { target->write("abc", 3); }), rt::kDeviceFault);
  auto com = devices->open_output("COM2", drives_);
  EXPECT_EQ(code_of([&] { com->write("abc", 3); }), rt::kDeviceFault);
}

TEST_F(HostDevicesTest, PrinterStatusOfMappedTargets) {
  fs::create_directory(dir_ / "folder");
  auto devices = this->devices({{"LPT1", (dir_ / "lpt1.prn").string()},
                                {"LPT2", (dir_ / "folder").string()},
                                {"LPT3", "/dev/null"},
                                {"COM1", "/dev/bv-unplugged-printer"}});
  EXPECT_EQ(devices->printer_status(1), lpt::kReady);  // a file, made when opened
  EXPECT_EQ(devices->printer_status(2), lpt::kTimeout | lpt::kIoError);
  EXPECT_EQ(devices->printer_status(3), lpt::kReady);  // a device that keeps no printer status
  // A device that is not there is never made as a file.
  EXPECT_EQ(code_of([&] { devices->open_output("COM1", drives_); }), rt::kDeviceFault);
  EXPECT_FALSE(fs::exists("/dev/bv-unplugged-printer"));

  auto target = devices->open_output("LPT1", drives_);
  write_all(*target, "ab");
  target->close();
  auto again = devices->open_output("LPT1", drives_);
  write_all(*again, "cd");
  again->close();
  EXPECT_EQ(dir_.read("lpt1.prn"), "abcd");
}

TEST_F(HostDevicesTest, ADiskFileIsAppendedToAndNulTakesEverything) {
  dir_.write("OUT.PRN", "AB");
  auto devices = this->devices({});
  auto target = devices->open_output("out.prn", drives_);
  write_all(*target, "CD");
  target->close();
  EXPECT_EQ(dir_.read("OUT.PRN"), "AB" "CD");

  auto fresh = devices->open_output("New.Prn", drives_);
  write_all(*fresh, "x");
  fresh->close();
  EXPECT_EQ(dir_.read("New.Prn"), "x");

  EXPECT_EQ(code_of([&] { devices->open_output("NODIR\\X.PRN", drives_); }), rt::kPathNotFound);
  auto nul = devices->open_output("NUL", drives_);
  EXPECT_EQ(nul->write("abc", 3), 3u);
  nul->close();
}

TEST(MemoryDevices, RecordsOpensBytesAndScriptedFailures) {
  bvtest::TempDir dir;
  host::Drives drives({{'C', dir.path()}}, dir.path());
  host::MemoryDevices devices;
  devices.open_failures = {rt::kDeviceFault};
  devices.status_script[1] = {lpt::kPaperOut, lpt::kTimeout};
  EXPECT_EQ(code_of([&] { devices.open_output("LPT1", drives); }), rt::kDeviceFault);

  auto lpt1 = devices.open_output("prn", drives);
  auto file = devices.open_output("out.prn", drives);
  write_all(*lpt1, "abc");
  write_all(*file, "x");
  lpt1->close();
  EXPECT_EQ(devices.port("LPT1").bytes, "abc");
  EXPECT_EQ(devices.port("LPT1").opens, 1);
  EXPECT_EQ(devices.port("LPT1").closes, 1);
  EXPECT_EQ(devices.port("OUT.PRN").bytes, "x");

  // A close that waits like a slow printer command takes the program's part in the wait.
  auto& slow = devices.port("LPT2");
  slow.command_end_polls = 5;
  int begins = 0, asked = 0;
  devices.set_command_wait({[&] { ++begins; }, [&] { return ++asked == 3; }});
  devices.open_output("LPT2", drives)->close();
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(slow.wait_given_up);

  EXPECT_EQ(devices.printer_status(1), lpt::kPaperOut);
  EXPECT_EQ(devices.printer_status(1), lpt::kTimeout);
  EXPECT_EQ(devices.printer_status(1), lpt::kReady);
  EXPECT_EQ(devices.printer_status(2), lpt::kReady);
}

TEST(BufferedOutput, ARetrySendsThePendingBytesOnce) {
  bvtest::TempDir dir;
  host::Drives drives({{'C', dir.path()}}, dir.path());
  host::MemoryDevices devices;
  auto& port = devices.port("LPT1");
  port.write_failures = {rt::kOutOfPaper, rt::kDeviceFault};
  port.accept_limit = 3;
  host::BufferedOutput out(devices.open_output("LPT1", drives));
  out.append("abcdefgh");
  EXPECT_EQ(code_of([&] { out.flush(); }), rt::kOutOfPaper);
  EXPECT_EQ(out.pending(), 8u);
  EXPECT_EQ(code_of([&] { out.flush(); }), rt::kDeviceFault);
  out.flush();
  EXPECT_EQ(out.pending(), 0u);
  out.append("ij");
  out.close();
  EXPECT_EQ(port.bytes, "abcdefghij");
  EXPECT_EQ(port.closes, 1);
}

// Takes a few bytes, then fails once: the fault comes in the middle of a flush.
class FailingOnce : public host::OutputTarget {
 public:
  explicit FailingOnce(std::string& into) : into_(into) {}
  std::size_t write(const char* data, std::size_t size) override {
    if (calls_++ == 1) throw host::RuntimeError(rt::kDeviceFault);
    std::size_t n = std::min<std::size_t>(size, 3);
    into_.append(data, n);
    return n;
  }
  void close() override {}

 private:
  std::string& into_;
  int calls_ = 0;
};

TEST(BufferedOutput, AFaultInTheMiddleLosesAndDoublesNothing) {
  std::string sent;
  host::BufferedOutput out(std::make_unique<FailingOnce>(sent));
  out.append("abcdefgh");
  EXPECT_EQ(code_of([&] { out.flush(); }), rt::kDeviceFault);
  EXPECT_EQ(sent, "abc");
  EXPECT_EQ(out.pending(), 5u);
  out.flush();
  EXPECT_EQ(sent, "abcdefgh");
}

}  // namespace
