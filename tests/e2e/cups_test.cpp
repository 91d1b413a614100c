// Printing through real spoolers: private cupsd instances started by the
// test (each with its configuration, spool, state and sockets in a temporary
// folder, no system cupsd involved), their queues on the parallel backend
// with a file as the device.
// - A raw queue: bvprint --printer QUEUE, or a port mapped to the command
//   "lp -d QUEUE -o raw"; the bytes that reach the file are the bytes
//   bvprint sent, unchanged, one job for the whole run on every path.
// - A print server with the forms queue (the model "Brevano forms printer",
//   our filter, type and conversion from the build tree) and a client whose
//   queue forwards over IPP to it: the demo printed with bvprint --printer on
//   each kind of printer
//   arrives at the server's device as the PDF bvrender makes of the stream,
//   a raw queue beside it passes the stream on, and a PDF document goes
//   through the forms queue as it is.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "tests/e2e/render_page_compare.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;
using bvtest::TempDir;

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kLpadmin = "/usr/sbin/lpadmin";
constexpr const char* kLpstat = "/usr/bin/lpstat";
constexpr const char* kLp = "/usr/bin/lp";
constexpr const char* kShell = "/bin/sh";
constexpr const char* kStreamType = "application/vnd.brevano-printer";
const std::map<std::string, std::string> kSameDay = {{"BV_CLOCK", "2026-12-24 10:30"}};

// A TCP port nobody listens on now.
int free_port() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(probe);
  return port;
}

void symlink_entries(const fs::path& from, const fs::path& into) {
  for (const auto& entry : fs::directory_iterator(from))
    fs::create_symlink(entry.path(), into / entry.path().filename());
}

// A scheduler of our own, stopped when the test ends. With `forms`, its
// programs and data are folders of links to Debian's cups with our filter,
// type, conversion and model added, as installing the package adds them.
class PrivateCups {
 public:
  explicit PrivateCups(bool forms = false) {
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    for (const char* sub : {"spool", "tmp", "cache", "state", "out"}) fs::create_directories(dir_ / sub);
    // The backend and the filters run as the spooler's own user: the device
    // file is theirs to write, and the filters' temporary files.
    fs::permissions(dir_ / "out", fs::perms::all);
    fs::permissions(dir_ / "tmp", fs::perms::all | fs::perms::sticky_bit);
    socket_ = (dir_ / "cups.sock").string();
    const std::string root = dir_.path().string();
    std::string server_bin = "/usr/lib/cups", data_dir = "/usr/share/cups", listen = "Listen " + socket_ + "\n";
    if (forms) {
      port_ = free_port();
      listen += "Listen 127.0.0.1:" + std::to_string(port_) + "\n";
      server_bin = root + "/bin";
      data_dir = root + "/data";
      for (const char* sub : {"bin/filter", "bin/backend", "data/mime", "data/model"}) fs::create_directories(dir_ / sub);
      fs::create_directory_symlink("/usr/lib/cups/daemon", dir_ / "bin/daemon");
      symlink_entries("/usr/lib/cups/backend", dir_ / "bin/backend");
      symlink_entries("/usr/lib/cups/filter", dir_ / "bin/filter");
      // The filter and the model are copied, not linked: the spooler's user
      // reads them, and the build tree may be in a folder only its owner
      // can enter (a clone in a mktemp -d folder).
      fs::copy_file(BVRENDER_PATH, dir_ / "bin/filter/bvrender");
      for (const auto& entry : fs::directory_iterator("/usr/share/cups"))
        if (entry.path().filename() != "mime" && entry.path().filename() != "model")
          fs::create_symlink(entry.path(), dir_ / "data" / entry.path().filename());
      symlink_entries("/usr/share/cups/mime", dir_ / "data/mime");
      for (const char* file : {"brevano.types", "brevano.convs"})
        fs::copy_file(fs::path(BV_SOURCE_DIR) / "cups" / file, dir_ / "data/mime" / file);
      fs::copy_file(fs::path(BV_BINARY_DIR) / "cups/brevano-forms.ppd", dir_ / "data/model/brevano-forms.ppd");
      for (const char* file : {"bin/filter/bvrender", "data/model/brevano-forms.ppd"})
        fs::permissions(dir_ / file, fs::perms::others_read | fs::perms::group_read, fs::perm_options::add);
    }
    dir_.write("cupsd.conf", listen +
                                 "LogLevel info\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
                                 "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                 "<Policy default>\n  <Limit All>\n    Order allow,deny\n    Allow all\n"
                                 "  </Limit>\n</Policy>\n");
    dir_.write("cups-files.conf", "ServerRoot " + root + "\nRequestRoot " + root + "/spool\nTempDir " + root +
                                      "/tmp\nCacheDir " + root + "/cache\nStateDir " + root + "/state\nDataDir " +
                                      data_dir + "\nServerBin " + server_bin + "\nErrorLog " + root +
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
  int port() const { return port_; }

  // A device file in the spooler's folder that its user may write, empty.
  fs::path device(const std::string& name) const {
    const fs::path file = dir_ / "out" / name;
    bvtest::write_file(file, "");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    return file;
  }
  // Waits until no job is queued or printing; false after a minute.
  bool idle() const {
    for (int tries = 0; tries < 600; ++tries) {
      if (run(kLpstat, {"-o"}).out.empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

 private:
  TempDir dir_;
  std::string socket_;
  std::string pid_;
  int port_ = 0;
};

// The jobs the spooler has completed, one line each.
std::size_t completed_jobs(const PrivateCups& cups) {
  const std::string listed = cups.run(kLpstat, {"-W", "completed", "-o"}).out;
  return static_cast<std::size_t>(std::count(listed.begin(), listed.end(), '\n'));
}

// The spooler knows the printer stream's type, as once the forms queue's
// files are installed: a raw queue takes bvprint --printer's jobs.
TEST(CupsEndToEnd, ARawQueueGetsTheBytesBvprintSentAsOneJobPerRun) {
  PrivateCups cups(true);
  const std::string why = cups.start();
  if (!why.empty()) GTEST_SKIP() << why;

  const fs::path device = cups.device("printer.bin");
  auto added = cups.run(kLpadmin, {"-p", "BVRAW", "-v", "parallel:" + device.string(), "-E", "-m", "raw"});
  ASSERT_EQ(added.status, 0) << added.err;

  TempDir demo;
  fs::copy(fs::path(BV_SOURCE_DIR) / "examples/demo", demo.path(), fs::copy_options::recursive);
  auto env = cups.env();
  env.insert(kSameDay.begin(), kSameDay.end());
  for (const char* driver : {"PLAIN", "FX", "LASER"}) {
    SCOPED_TRACE(driver);
    const std::string drv = std::string(driver) + ".DRV";
    // The three records of the demo's data file, into a disk file.
    demo.write("FORM.CFG", "\".\",\"" + drv + "\",\"OUT.PRN\",79,1,1,0,0,0,0\r\n");
    std::filesystem::remove(demo / "OUT.PRN");
    auto direct = bvtest::run_bvprint(demo.path(), {"DEMO", "/DAT", "/P"}, kSameDay);
    ASSERT_EQ(direct.status, 0) << direct.err;
    const std::string sent = demo.read("OUT.PRN");
    ASSERT_FALSE(sent.empty());

    // The same run through the queue, by the option and by a port's command.
    for (const bool by_option : {true, false}) {
      SCOPED_TRACE(by_option ? "--printer" : "BV_LPT1");
      bvtest::write_file(device, "");
      const std::size_t jobs = completed_jobs(cups);
      auto run_env = env;
      if (!by_option) run_env["BV_LPT1"] = "|lp -d BVRAW -o raw";
      auto spooled = bvtest::run_bvprint(
          demo.path(), by_option ? std::vector<std::string>{"DEMO", "/DAT", "/P", "--printer", "BVRAW"}
                                 : std::vector<std::string>{"DEMO", "/DAT", "/P", "--output", "LPT1"},
          run_env);
      ASSERT_EQ(spooled.status, 0) << spooled.err;
      ASSERT_TRUE(cups.idle()) << cups.dir().read("error_log");
      EXPECT_BYTES_EQ(sent, bvtest::read_file(device)) << cups.dir().read("error_log");
      EXPECT_EQ(completed_jobs(cups), jobs + 1);
    }
    EXPECT_BYTES_EQ(sent, demo.read("OUT.PRN")) << "FORM.CFG's output is left alone";
  }

  // A queue that does not exist: lp's own words, and the run cut short.
  auto missing = bvtest::run_bvprint(demo.path(), {"DEMO", "/P", "--printer", "nosuchqueue"}, env);
  EXPECT_EQ(missing.status, 3);
  EXPECT_TRUE(missing.err.starts_with("bvprint: --printer nosuchqueue: lp exited with status 1: lp: "))
      << missing.err;
}

// The pages of a PDF as grey PNG files, in order.
std::vector<fs::path> pdf_pages(const fs::path& pdf, const fs::path& prefix) {
  bvtest::RunOptions o;
  auto drawn = bvtest::run_program("/usr/bin/pdftoppm", {"-gray", "-r", "50", "-png", pdf.string(), prefix.string()}, o);
  EXPECT_EQ(drawn.status, 0) << pdf << ": " << drawn.err;
  std::vector<fs::path> pages;
  for (const std::string& name : bvtest::names_in(prefix.parent_path()))
    if (name.starts_with(prefix.filename().string() + "-")) pages.push_back(prefix.parent_path() / name);
  return pages;
}

TEST(CupsEndToEnd, AClientPrintsEveryKindOfPrinterOnTheServersFormsQueue) {
  PrivateCups server(true), client(true);
  for (PrivateCups* cups : {&server, &client}) {
    const std::string why = cups->start();
    if (!why.empty()) GTEST_SKIP() << why;
  }
  ASSERT_NE(server.port(), 0);
  const fs::path forms_device = server.device("forms.pdf");
  const fs::path raw_device = server.device("raw.prn");
  auto forms = server.run(kLpadmin, {"-p", "forms", "-E", "-v", "parallel:" + forms_device.string(), "-m",
                                     "brevano-forms.ppd"});
  ASSERT_EQ(forms.status, 0) << forms.err;
  auto raw = server.run(kLpadmin, {"-p", "raw", "-E", "-v", "parallel:" + raw_device.string(), "-m", "raw"});
  ASSERT_EQ(raw.status, 0) << raw.err;
  const std::string server_queue = "ipp://127.0.0.1:" + std::to_string(server.port()) + "/printers/forms";
  auto forwarding = client.run(kLpadmin, {"-p", "forms", "-E", "-v", server_queue, "-m", "raw"});
  ASSERT_EQ(forwarding.status, 0) << forwarding.err;

  TempDir work;
  fs::copy(fs::path(BV_SOURCE_DIR) / "examples/demo", work.path(), fs::copy_options::recursive);
  auto client_env = client.env();
  client_env.insert(kSameDay.begin(), kSameDay.end());
  for (const char* driver : {"LASER", "FX", "PLAIN"}) {
    SCOPED_TRACE(driver);
    // The demo's three invoices, printed by bvprint into a file on the driver.
    const std::string stream_name = std::string(driver) + ".PRN";
    work.write("FORM.CFG", "\".\",\"" + std::string(driver) + ".DRV\",\"" + stream_name + "\",79,1,1,0,0,0,0\r\n");
    auto printed = bvtest::run_bvprint(work.path(), {"DEMO", "/DAT", "/P"}, kSameDay);
    ASSERT_EQ(printed.status, 0) << printed.err;
    const fs::path stream = work / stream_name;
    const fs::path expected = work / (std::string(driver) + "-expected.pdf");
    // What bvrender makes of the same bytes with the queue's defaults (a
    // dot-matrix or character printer's paper set a quarter inch down).
    auto drawn =
        bvtest::run_program(BVRENDER_PATH, {"--top-margin", "0.25", "--pdf", expected.string(), stream.string()}, {});
    ASSERT_EQ(drawn.status, 0) << drawn.err;

    // The same run as one job of the client's queue: the stream's type and
    // the driver's language go with it.
    bvtest::write_file(forms_device, "");
    auto submitted = bvtest::run_bvprint(work.path(), {"DEMO", "/DAT", "/P", "--printer", "forms"}, client_env);
    ASSERT_EQ(submitted.status, 0) << submitted.err;
    ASSERT_TRUE(client.idle()) << client.dir().read("error_log");
    ASSERT_TRUE(server.idle()) << server.dir().read("error_log");

    const std::string arrived = bvtest::read_file(forms_device);
    ASSERT_TRUE(arrived.starts_with("%PDF-")) << server.dir().read("error_log");
    const fs::path arrived_pdf = work / (std::string(driver) + "-arrived.pdf");
    bvtest::write_file(arrived_pdf, arrived);
    fs::create_directories(work / driver);
    const std::vector<fs::path> want = pdf_pages(expected, work / driver / "expected");
    const std::vector<fs::path> got = pdf_pages(arrived_pdf, work / driver / "arrived");
    EXPECT_EQ(want.size(), 3u);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t page = 0; page < want.size(); ++page)
      EXPECT_EQ(bvtest::compare_pages(want[page], got[page]), "") << "page " << page + 1;

    // The raw queue beside it passes the stream on as it is, whether the job
    // names the stream's type or asks for no filtering.
    for (const std::string& how : {std::string("document-format=") + kStreamType, std::string("raw")}) {
      bvtest::write_file(raw_device, "");
      auto sent = server.run(kLp, {"-d", "raw", "-o", how, stream.string()});
      ASSERT_EQ(sent.status, 0) << sent.err;
      ASSERT_TRUE(server.idle()) << server.dir().read("error_log");
      EXPECT_BYTES_EQ(bvtest::read_file(stream), bvtest::read_file(raw_device)) << how;
    }
  }
  // A PDF document goes to the forms queue's device as it is (through pdftopdf).
  bvtest::write_file(forms_device, "");
  auto document = server.run(kLp, {"-d", "forms", (work / "LASER-expected.pdf").string()});
  ASSERT_EQ(document.status, 0) << document.err;
  ASSERT_TRUE(server.idle()) << server.dir().read("error_log");
  bvtest::write_file(work / "document.pdf", bvtest::read_file(forms_device));
  const std::vector<fs::path> sent = pdf_pages(work / "LASER-expected.pdf", work / "LASER" / "sent");
  const std::vector<fs::path> printed = pdf_pages(work / "document.pdf", work / "LASER" / "printed");
  ASSERT_EQ(printed.size(), sent.size());
  for (std::size_t page = 0; page < sent.size(); ++page)
    EXPECT_EQ(bvtest::compare_pages(sent[page], printed[page]), "") << "document page " << page + 1;

  // The filter counted the sheets: three for each job of the forms queue.
  const std::string pages = server.dir().read("page_log");
  std::size_t forms_jobs = 0;
  std::istringstream lines(pages);
  for (std::string text; std::getline(lines, text);) {
    if (!text.starts_with("forms ") || text.find("DEMO.FRM ") == std::string::npos) continue;
    ++forms_jobs;
    EXPECT_NE(text.find("] total 3 "), std::string::npos) << text;
  }
  EXPECT_EQ(forms_jobs, 3u) << pages;
}

}  // namespace
