// Bad inputs, device faults and signals, tried on the built bvprint in a copy
// of the demo folder: the run never hangs, never writes where it must not, and
// reports what went wrong.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using bvtest::RunOptions;
using bvtest::RunResult;

// A fresh copy of examples/demo: FORM.CFG prints through PLAIN.DRV into DEMO.PRN.
struct Demo {
  Demo() {
    for (const auto& entry : fs::directory_iterator(BV_SOURCE_DIR "/examples/demo"))
      fs::copy_file(entry.path(), dir / entry.path().filename().string());
  }
  RunResult run(const std::vector<std::string>& args, RunOptions options = {}) const {
    options.cwd = dir.path();
    if (!options.timeout_s) options.timeout_s = 10;
    return bvtest::run_program(BVPRINT_PATH, args, options);
  }
  RunResult run_env(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) const {
    RunOptions options;
    options.env = env;
    return run(args, options);
  }
  void make_fifo(const std::string& name) const {
    fs::remove(dir / name);
    ASSERT_EQ(::mkfifo((dir / name).c_str(), 0644), 0) << name;
  }
  bvtest::TempDir dir;
};

bool killed(const RunResult& r) { return r.err.find("[test harness: program killed after timeout]") != std::string::npos; }

// ---- Files that are no files ----------------------------------------------

TEST(Hardening, ANamedPipeAsAnyInputFileIsAFileThatCannotBeRead) {
  struct Case {
    const char* file;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"DEMO.FRM", {"DEMO", "/P"}},         {"DEMO.FRX", {"DEMO", "/P"}},
      {"DEMO.FRF", {"DEMO", "/DAT", "/P"}}, {"DEMO.DAT", {"DEMO", "/DAT", "/P"}},
      {"DEMO.FRD", {"DEMO", "/FI", "/P"}},  {"DEMO.FRC", {"DEMO", "/DAT", "/P"}},
      {"PLAIN.DRV", {"DEMO", "/P"}},        {"FORM.CFG", {"DEMO", "/P"}},
      {"FORM.VID", {"DEMO", "/P"}},         {"NOTE.TXT", {"NOTE.TXT", "/P"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Demo demo;
    demo.make_fifo(c.file);
    const RunResult r = demo.run(c.args);
    ASSERT_FALSE(killed(r)) << "the run waited for a writer";
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("Unexpected error (75) encountered."), std::string::npos) << r.err;
    EXPECT_EQ(fs::status(demo.dir / c.file).type(), fs::file_type::fifo) << "left as it was";
  }
}

TEST(Hardening, ADeviceAsAFormFileIsAFileThatCannotBeRead) {
  for (const char* device : {"/dev/zero", "/dev/null"}) {
    SCOPED_TRACE(device);
    Demo demo;
    fs::remove(demo.dir / "DEMO.FRM");
    fs::create_symlink(device, demo.dir / "DEMO.FRM");
    const RunResult r = demo.run({"DEMO", "/P"});
    ASSERT_FALSE(killed(r));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("Unexpected error (75) encountered."), std::string::npos) << r.err;
  }
}

TEST(Hardening, AScreenLogThatIsANamedPipeIsSaidOnceAndLeftOff) {
  Demo demo;
  demo.make_fifo("screen.log");
  const RunResult r = demo.run_env({"DEMO", "/P"}, {{"BV_SCREEN_LOG", (demo.dir / "screen.log").string()}});
  ASSERT_FALSE(killed(r));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("screen log"), std::string::npos) << r.err;
  EXPECT_NE(demo.dir.read("DEMO.PRN").find("BREVANO DEMO SUPPLIES"), std::string::npos) << "the run itself printed";
}

// ---- Memory does not grow with a file ----------------------------------------

TEST(Hardening, AHugeSettingsItemIsReadInBoundedMemory) {
  Demo demo;
  const RunResult plain = demo.run({"DEMO", "/P"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  // 64 MB of 00h bytes: one item with no delimiter in it.
  fs::resize_file(demo.dir / "FORM.VID", 0);
  fs::resize_file(demo.dir / "FORM.VID", 64u << 20);
  RunOptions slow;
  slow.timeout_s = 60;
  const RunResult huge = demo.run({"DEMO", "/P"}, slow);
  ASSERT_FALSE(killed(huge));
  EXPECT_EQ(huge.status, 0) << huge.err;
  EXPECT_LT(huge.max_rss_kb - plain.max_rss_kb, 16 * 1024) << "kB more than a run with a sound FORM.VID";
}

// ---- Settings files -------------------------------------------------------

std::vector<std::string> hidden_files(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(".")) names.push_back(entry.path().filename().string());
  return names;
}

// A FORM.CFG that may not be written is not replaced by /FI, however open its
// folder is, and keeps its owner.
TEST(Hardening, AWriteProtectedFormCfgIsNotReplaced) {
  Demo demo;
  for (const auto& entry : fs::directory_iterator(demo.dir.path())) fs::permissions(entry.path(), fs::perms::all);
  fs::permissions(demo.dir.path(), fs::perms::all);
  ::chmod((demo.dir / "FORM.CFG").c_str(), 0444);
  const std::string settings = demo.dir.read("FORM.CFG");
  struct stat before {};
  ::stat((demo.dir / "FORM.CFG").c_str(), &before);
  RunOptions as_user;
  as_user.unprivileged = true;
  const RunResult r = demo.run({"DEMO", "/FI", "/P"}, as_user);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("Unexpected error (75) encountered."), std::string::npos) << r.err;
  EXPECT_NE(demo.dir.read("DEMO.PRN").find("BREVANO DEMO SUPPLIES"), std::string::npos) << "the form printed";
  EXPECT_EQ(demo.dir.read("FORM.CFG"), settings);
  struct stat after {};
  ::stat((demo.dir / "FORM.CFG").c_str(), &after);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_mode, before.st_mode);
}

// A save killed at any point leaves the old settings, and whatever temporary
// it left is removed by the next save.
TEST(Hardening, AKilledSaveLeavesNothingALaterRunKeeps) {
  for (const char* call : {"fsync", "rename"}) {
    SCOPED_TRACE(call);
    Demo demo;
    const std::string settings = demo.dir.read("FORM.CFG");
    const std::string rule = std::string(call) + ":" + demo.dir.path().string() + "*:SIGKILL";
    RunResult r = demo.run_env({"DEMO", "/FO", "/P"}, bvtest::fault_environment(rule));
    EXPECT_EQ(r.status, 128 + SIGKILL) << r.err;
    EXPECT_EQ(demo.dir.read("FORM.CFG"), settings);
    r = demo.run({"DEMO", "/FO", "/P"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(hidden_files(demo.dir.path()), std::vector<std::string>{});
  }
}

// ---- Standard descriptors -----------------------------------------------------

// Started with standard input, output or error closed, the program takes
// none of them for a file: a message never lands in the printer output.
TEST(Hardening, ClosedStandardDescriptorsAreNeverTakenForFiles) {
  Demo reference;
  ASSERT_EQ(reference.run({"DEMO", "/P"}).status, 0);
  const std::string job = reference.dir.read("DEMO.PRN");
  for (const std::vector<int>& closed : std::vector<std::vector<int>>{{2}, {1, 2}, {0, 1, 2}}) {
    SCOPED_TRACE(testing::PrintToString(closed));
    Demo demo;
    RunOptions options;
    options.closed_descriptors = closed;
    // The save fails after printing: its message comes while the output file is open.
    options.env = bvtest::fault_environment("rename:*/FORM.CFG:EIO");
    const RunResult r = demo.run({"DEMO", "/FO", "/P"}, options);
    EXPECT_FALSE(killed(r));
    EXPECT_BYTES_EQ(job, demo.dir.read("DEMO.PRN"));
  }
}

// ---- Printer commands -------------------------------------------------------

// A signal that ends the program ends its printer command too, though the
// command runs in a process group of its own.
TEST(Hardening, ASignalThatEndsTheProgramEndsItsPrinterCommand) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    Demo demo;
    demo.dir.write("FORM.CFG", "\".\",\"PLAIN.DRV\",\"LPT1\",79,1,1,0,0,0,0\r\n");
    RunOptions options;
    options.env = {{"BV_LPT1", "|echo $$ > command.pid; exec sleep 60"}};
    options.signal = sig;
    options.signal_when_exists = demo.dir / "command.pid";
    const RunResult r = demo.run({"DEMO", "/P"}, options);
    EXPECT_EQ(r.status, 128 + sig) << r.err;
    EXPECT_NE(r.err.find("Printing cut short by a signal: the form being printed was not sent whole"),
              std::string::npos)
        << r.err;
    std::string pid_text;
    for (int tries = 0; tries < 100 && pid_text.find('\n') == std::string::npos; ++tries) {
      pid_text = demo.dir.read("command.pid");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const pid_t command = static_cast<pid_t>(std::atol(pid_text.c_str()));
    ASSERT_GT(command, 0);
    EXPECT_TRUE(bvtest::ends_within(command, std::chrono::seconds(5))) << "the printer command is still running";
    if (!bvtest::has_ended(command)) ::kill(command, SIGKILL);
  }
}

// A spooler that takes longer than the stall time-out to finish after its
// input ended gets its job through; the message line says that the program
// waits for it. Only one that outlasts the longer wait is stopped and reported.
TEST(Hardening, ASlowPrinterCommandIsWaitedForAtTheEnd) {
  Demo demo;
  demo.dir.write("FORM.CFG", "\".\",\"PLAIN.DRV\",\"LPT1\",79,1,1,0,0,0,0\r\n");
  const std::string log = (demo.dir / "screen.log").string();
  RunResult r = demo.run_env({"DEMO", "/P"}, {{"BV_DEVICE_TIMEOUT_MS", "300"},
                                          {"BV_LPT1", "|(sleep 1; cat) > job.prn"},
                                          {"BV_SCREEN_LOG", log}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("Printer Not Ready"), std::string::npos) << r.err;
  EXPECT_NE(demo.dir.read("job.prn").find("BREVANO DEMO SUPPLIES"), std::string::npos) << "the job is not lost";
  bool said = false;
  for (const bvtest::Snapshot& shot : bvtest::read_screen_log(log))
    for (const std::string& row : shot.rows) said = said || row.find("Waiting for the printer command") == 0;
  EXPECT_TRUE(said) << "the message line says that the program waits";

  r = demo.run_env({"DEMO", "/P"}, {{"BV_COMMAND_TIMEOUT_MS", "700"}, {"BV_LPT1", "|cat > job2.prn; sleep 30"}});
  EXPECT_NE(r.err.find("[ 99] \u00ab\u00ab\u00ab Printer Not Ready \u00bb\u00bb\u00bb"), std::string::npos) << r.err;
  EXPECT_FALSE(killed(r));
}

// A stall time-out of 0 (or any that is no whole number of milliseconds
// above 0) is the default: a printer that pauses for a moment is no fault.
TEST(Hardening, AStallTimeOutOfZeroIsTheDefault) {
  Demo demo;
  demo.dir.write("FORM.CFG", "\".\",\"PLAIN.DRV\",\"LPT1\",79,1,1,0,0,0,0\r\n");
  std::string records;
  for (int i = 0; i < 40; ++i) records += demo.dir.read("DEMO.DAT");  // more than a pipe holds
  demo.dir.write("DEMO.DAT", records);
  for (const char* value : {"0", "-5", "soon"}) {
    SCOPED_TRACE(value);
    fs::remove(demo.dir / "job.prn");
    const RunResult r =
        demo.run_env({"DEMO", "/DAT", "/P"}, {{"BV_DEVICE_TIMEOUT_MS", value}, {"BV_LPT1", "|sleep 0.3; cat > job.prn"}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("Printer Not Ready"), std::string::npos) << r.err;
    EXPECT_GT(demo.dir.read("job.prn").size(), 65536u);
  }
}

// ---- Output streams -------------------------------------------------------

// The sizes of the writes a run made, from the fault library's log.
std::vector<std::size_t> write_sizes(const fs::path& log) {
  std::vector<std::size_t> writes;
  std::istringstream lines(bvtest::read_file(log));
  for (std::string call, path, result; lines >> call >> path;) {
    std::size_t size = 0;
    lines >> size >> result;
    writes.push_back(size);
  }
  return writes;
}

// A job larger than a block reaches a printer while it is composed, in
// blocks of 8 KB: the output buffer never holds much more than one block.
// The printer here is a named pipe, as a printer port is no regular file.
TEST(Hardening, OutputStreamsInBlocksWhileTheJobIsComposed) {
  bvtest::TempDir dir;
  dir.write("FORM.VID", bvtest::colour_vid());
  dir.write("FORM.CFG", bvtest::cfg_line(".", "FX.DRV", "OUT.PRN"));
  dir.write("FX.DRV", bvtest::DriverBuilder().description("Plain").kind(3).bytes());
  std::vector<std::string> rows;
  for (int r = 0; r < 102; ++r) rows.push_back(std::string(170, static_cast<char>('A' + r % 26)));
  dir.write("BIG.FRM", bvtest::form_file(rows));  // three strips of a full grid
  ASSERT_EQ(::mkfifo((dir / "OUT.PRN").c_str(), 0600), 0);
  // The printer's end, open before the run so that the run can open its own,
  // and roomy enough to take the whole job while nobody reads it.
  const int printer = ::open((dir / "OUT.PRN").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(printer, 0);
  ::fcntl(printer, F_SETPIPE_SZ, 1 << 20);
  const fs::path log = dir / "writes.log";
  RunOptions options;
  options.cwd = dir.path();
  options.env = bvtest::fault_environment("write:*/OUT.PRN:LOG", log);
  const RunResult r = bvtest::run_program(BVPRINT_PATH, {"BIG", "/P"}, options);
  std::string printed;
  char buffer[65536];
  for (ssize_t n; (n = ::read(printer, buffer, sizeof buffer)) > 0;) printed.append(buffer, static_cast<std::size_t>(n));
  ::close(printer);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::size_t job = printed.size();
  ASSERT_GT(job, 2u * 8192);

  const std::vector<std::size_t> writes = write_sizes(log);
  const std::size_t longest_string = 170 + 64;  // a row of the form with its control codes
  EXPECT_GE(writes.size(), job / (8192 + longest_string)) << "the job went out in one piece at its end";
  for (std::size_t size : writes) EXPECT_LE(size, 8192 + longest_string);
}

// A regular disk file gets whole forms in blocks of 128 KiB or more: each
// write but the last ends where a form ends, and a run of small forms makes
// few writes. A printer port mapped to a file is a regular file too.
TEST(Hardening, ADiskFileTakesWholeFormsInBlocks) {
  for (const bool through_port : {false, true}) {
    SCOPED_TRACE(through_port ? "LPT1 mapped to the file" : "a disk file");
    bvtest::TempDir dir;
    dir.write("FORM.VID", bvtest::colour_vid());
    dir.write("FORM.CFG", bvtest::cfg_line(".", "TAG.DRV", through_port ? "LPT1" : "OUT.PRN"));
    dir.write("TAG.DRV", bvtest::DriverBuilder().description("Tagged").kind(3).pair(0, "<J>", "</J>").bytes());
    dir.write("ONE.FRM", bvtest::form_file({"Invoice number:", "", "Thank you."}));
    bvtest::FieldDef field;
    field.row = 1, field.column = 17, field.width = 9;
    dir.write("ONE.FRF", bvtest::field_record(field));
    std::string data;
    for (int record = 1; record <= 8000; ++record) data += std::to_string(record) + "\r\n";
    dir.write("ONE.DAT", data);
    const fs::path log = dir / "writes.log";
    RunOptions options;
    options.cwd = dir.path();
    options.env = bvtest::fault_environment("write:*/OUT.PRN:LOG", log);
    if (through_port) options.env["BV_LPT1"] = (dir / "OUT.PRN").string();
    const RunResult r = bvtest::run_program(BVPRINT_PATH, {"ONE", "/DAT", "/P"}, options);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string printed = dir.read("OUT.PRN");
    ASSERT_GE(printed.size(), 3u * 128 * 1024);
    const std::vector<std::size_t> writes = write_sizes(log);
    EXPECT_LE(writes.size(), printed.size() / (128 * 1024) + 1);
    std::size_t written = 0;
    for (std::size_t size : writes) {
      written += size;
      ASSERT_LE(written, printed.size());
      EXPECT_EQ(printed.substr(written - 4, 4), "</J>") << "a write that ends inside a form";
      if (written < printed.size()) {
        EXPECT_GE(size, 128u * 1024);
      }
    }
    EXPECT_EQ(written, printed.size());
  }
}

// ---- Errors keep their own codes --------------------------------------------

TEST(Hardening, OnlyAMissingFileIsNotFound) {
  Demo demo;
  RunResult r = demo.run_env({"DEMO", "/P"}, bvtest::fault_environment("open:*/PLAIN.DRV:EMFILE"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.find("Not Found"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Unexpected error (67) encountered."), std::string::npos) << r.err;

  fs::remove(demo.dir / "PLAIN.DRV");
  r = demo.run({"DEMO", "/P"});
  EXPECT_NE(r.err.find("[305] File PLAIN.DRV Not Found - cannot continue"), std::string::npos) << r.err;
}

}  // namespace

// ---- Nothing written over, nothing printed twice, no success that was not --

namespace print_side {

// A read error in FORM.CFG after its first items, cancelled (the Esc that
// ends the input): the settings are not the user's and are not saved over
// the file, whatever the switches ask.
TEST(Hardening, AFormCfgNotReadWholeIsNotRewritten) {
  Demo demo;
  const std::string settings = demo.dir.read("FORM.CFG");
  // The data path, the driver, the device and the carriage width come in;
  // the copies do not.
  const std::size_t through_width = std::string("\".\",\"PLAIN.DRV\",\"DEMO.PRN\",79,").size();
  RunResult r = demo.run_env(
      {"DEMO", "/FO", "/P"},
      bvtest::fault_environment("read:*/FORM.CFG:EIO:after=" + std::to_string(through_width)));
  EXPECT_NE(r.err.find("Media Error"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("FORM.CFG was not read whole: it is left as it was"), std::string::npos) << r.err;
  EXPECT_BYTES_EQ(settings, demo.dir.read("FORM.CFG"));
}

// SIGTERM while /FO replaces FORM.CFG, once every form was sent: the run
// says that (not that a form was cut short) and what FORM.CFG holds, which
// is the file whole; the exit status still tells the signal.
TEST(Hardening, ASignalWhileFormCfgIsRewrittenSaysEveryFormWasSent) {
  Demo complete;
  // Spaces after the commas: the rewrite writes the items without them.
  complete.dir.write("FORM.CFG", "\".\", \"PLAIN.DRV\", \"DEMO.PRN\", 79, 1, 1, 0, 0, 0, 0\r\n");
  ASSERT_EQ(complete.run({"DEMO", "/FO", "/P"}).status, 0);
  ASSERT_NE(complete.dir.read("FORM.CFG").find("\"DEMO.PRN\",79"), std::string::npos);

  Demo demo;
  demo.dir.write("FORM.CFG", "\".\", \"PLAIN.DRV\", \"DEMO.PRN\", 79, 1, 1, 0, 0, 0, 0\r\n");
  const RunResult r = demo.run_env({"DEMO", "/FO", "/P"}, bvtest::fault_environment("rename:*/FORM.CFG:SIGTERM"));
  EXPECT_EQ(r.status, 128 + SIGTERM) << r.err;
  EXPECT_NE(r.err.find("Ended by a signal after every form was sent: FORM.CFG holds the new settings"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("not sent whole"), std::string::npos) << r.err;
  EXPECT_BYTES_EQ(complete.dir.read("DEMO.PRN"), demo.dir.read("DEMO.PRN"));
  EXPECT_BYTES_EQ(complete.dir.read("FORM.CFG"), demo.dir.read("FORM.CFG"));
}

// The output device names one of the run's own files: refused, so that the
// run does not read what it appends.
TEST(Hardening, AnOutputFileThatTheRunReadsIsRefused) {
  for (const std::string name : {"DEMO.DAT", "DEMO.FRM", "demo.frx", "PLAIN.DRV", "FORM.VID"}) {
    Demo demo;
    const std::string before = demo.dir.read(name == "demo.frx" ? "DEMO.FRX" : name);
    demo.dir.write("FORM.CFG", bvtest::cfg_line(".", "PLAIN.DRV", name));
    const RunResult r = demo.run({"DEMO", "/DAT", "/P"});
    EXPECT_FALSE(killed(r)) << name;
    EXPECT_EQ(r.status, 3) << name << ": " << r.err;
    EXPECT_NE(r.err.find("[403] Output (" + name + ") Is An Input File"), std::string::npos) << r.err;
    EXPECT_BYTES_EQ(before, demo.dir.read(name == "demo.frx" ? "DEMO.FRX" : name)) << name;
  }
}

// A read error inside the second record of the data file, cancelled: the
// first invoice is printed, the second (partly the first's values) is not,
// and the run says it was cut short.
TEST(Hardening, ARecordNotReadWholeIsNeverPrinted) {
  Demo demo;
  const std::string data = demo.dir.read("DEMO.DAT");
  const std::size_t inside_second = data.find("\r\n") + 2 + 20;
  const RunResult r = demo.run_env(
      {"DEMO", "/DAT", "/P"}, bvtest::fault_environment("read:*/DEMO.DAT:EIO:after=" + std::to_string(inside_second)));
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("Printing cut short at form 1"), std::string::npos) << r.err;
  const std::string printed = demo.dir.read("DEMO.PRN");
  auto count = [&](const std::string& text) {
    std::size_t n = 0;
    for (std::size_t at = printed.find(text); at != std::string::npos; at = printed.find(text, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Marlow"), 1u);
  EXPECT_EQ(count("Harbour Caf"), 0u);
}

}  // namespace print_side
