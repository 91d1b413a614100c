// Printing through a real spooler: a private cupsd started by the test
// (its own configuration, spool and socket in a temporary folder, no system
// cupsd involved) with a raw queue on the parallel backend whose device is a
// file. bvprint's port is the command "lp -d QUEUE -o raw"; the bytes that
// reach the file are the bytes bvprint sent, unchanged.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using bvtest::TempDir;

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kLpadmin = "/usr/sbin/lpadmin";
constexpr const char* kLpstat = "/usr/bin/lpstat";
constexpr const char* kShell = "/bin/sh";

// A scheduler of our own, stopped when the test ends.
class PrivateCups {
 public:
  PrivateCups() {
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    for (const char* sub : {"spool", "tmp", "cache", "state", "out"}) fs::create_directories(dir_ / sub);
    // The backend runs as the spooler's own user: the device file is theirs to write.
    fs::permissions(dir_ / "out", fs::perms::all);
    socket_ = (dir_ / "cups.sock").string();
    const std::string root = dir_.path().string();
    dir_.write("cupsd.conf", "Listen " + socket_ +
                                 "\nLogLevel info\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                                 "  </Limit>\n</Policy>\n");
    dir_.write("cups-files.conf", "ServerRoot " + root + "\nRequestRoot " + root + "/spool\nTempDir " + root +
                                      "/tmp\nCacheDir " + root + "/cache\nStateDir " + root +
                                      "/state\nDataDir /usr/share/cups\nServerBin /usr/lib/cups\nErrorLog " + root +
                                      "/error_log\nAccessLog " + root + "/access_log\nPageLog " + root +
                                      "/page_log\nPrintcap " + root + "/printcap\nSystemGroup root\n");
  }
  ~PrivateCups() {
    if (!pid_.empty()) run(kShell, {"-c", "kill " + pid_ + "; sleep 0.2; kill -9 " + pid_ + " 2>/dev/null; true"});
  }

  // Empty when it runs; otherwise why it could not start.
  std::string start() {
    if (!fs::exists(kCupsd)) return "cupsd is not installed (Debian package cups)";
    auto id = run("/usr/bin/id", {"-u"});
    if (id.out != "0\n") return "cupsd needs root to start its backends as the spool user";
    const std::string root = dir_.path().string();
    auto started = run(kShell, {"-c", std::string(kCupsd) + " -f -c " + root + "/cupsd.conf -s " + root +
                                          "/cups-files.conf >" + root + "/cupsd.out 2>&1 </dev/null & echo $!"});
    pid_ = started.out.substr(0, started.out.find('\n'));
    for (int tries = 0; tries < 100; ++tries) {
      if (run(kLpstat, {"-r"}).out.find("scheduler is running") != std::string::npos) return {};
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return "cupsd did not start: " + dir_.read("cupsd.out") + dir_.read("error_log");
  }

  bvtest::RunResult run(const std::string& program, const std::vector<std::string>& args) const {
    bvtest::RunOptions o;
    o.env = env();
    return bvtest::run_program(program, args, o);
  }
  std::map<std::string, std::string> env() const { return {{"CUPS_SERVER", socket_}}; }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::string socket_;
  std::string pid_;
};

TEST(CupsEndToEnd, ARawQueueGetsTheBytesBvprintSent) {
  PrivateCups cups;
  const std::string why = cups.start();
  if (!why.empty()) GTEST_SKIP() << why;

  const fs::path device = cups.dir() / "out/printer.bin";
  bvtest::write_file(device, "");
  fs::permissions(device, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
  auto added = cups.run(kLpadmin, {"-p", "BVRAW", "-v", "parallel:" + device.string(), "-E", "-m", "raw"});
  ASSERT_EQ(added.status, 0) << added.err;

  TempDir demo;
  fs::copy(fs::path(BV_SOURCE_DIR) / "examples/demo", demo.path(), fs::copy_options::recursive);
  demo.write("FORM.CFG", "\".\",\"FX.DRV\",\"OUT.PRN\",79,1,1,0,0,0,0\r\n");
  const std::map<std::string, std::string> same_day = {{"BV_CLOCK", "2026-12-24 10:30"}};
  auto direct = bvtest::run_bvprint(demo.path(), {"DEMO", "/P"}, same_day);
  ASSERT_EQ(direct.status, 0) << direct.err;
  const std::string sent = demo.read("OUT.PRN");
  ASSERT_FALSE(sent.empty());

  demo.write("FORM.CFG", "\".\",\"FX.DRV\",\"LPT1\",79,1,1,0,0,0,0\r\n");
  auto env = cups.env();
  env.insert(same_day.begin(), same_day.end());
  env["BV_LPT1"] = "|lp -d BVRAW -o raw";
  auto spooled = bvtest::run_bvprint(demo.path(), {"DEMO", "/P"}, env);
  ASSERT_EQ(spooled.status, 0) << spooled.err;

  // The job is done when the queue is empty again.
  for (int tries = 0; tries < 200 && !cups.run(kLpstat, {"-o", "BVRAW"}).out.empty(); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_BYTES_EQ(sent, bvtest::read_file(device)) << cups.dir().read("error_log");
}

}  // namespace
