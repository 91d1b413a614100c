// bvrender on inputs that never end, signals in the middle of a job, outputs
// that name the input, jobs of too many pages, a closed standard input: the
// built program, run as a user runs it.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/e2e/tmux.h"
#include "tests/support/test_support.h"

namespace {

using bvtest::TempDir;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // the sanitizer's own memory hides ours
#else
constexpr bool kSanitized = false;
#endif

bvtest::RunResult shell(const fs::path& cwd, const std::string& command, bvtest::RunOptions o = {}) {
  o.cwd = cwd;
  return bvtest::run_program("/bin/sh", {"-c", command}, o);
}

// A file that appears after a while, for a signal sent to a run that does
// not end by itself.
std::thread touch_after(const fs::path& path, std::chrono::milliseconds wait) {
  return std::thread([path, wait] {
    std::this_thread::sleep_for(wait);
    bvtest::write_file(path, "");
  });
}

// A stream without an end, read under a memory limit for two seconds by
// each printer, then ended by a signal: the run holds a bounded amount of
// memory (it reads as the stream comes, it never keeps it), and it says
// that the PDF was not written.
TEST(RenderHardening, AStreamWithoutAnEndIsReadInBoundedMemory) {
  for (const char* printer : {"pcl", "escp", "text"}) {
    SCOPED_TRACE(printer);
    TempDir dir;
    bvtest::RunOptions o;
    o.signal = SIGTERM;
    o.signal_when_exists = dir / "go";
    std::thread timer = touch_after(dir / "go", 2000ms);
    const std::string limit = kSanitized ? "" : "ulimit -v 400000; ";
    auto r = shell(dir.path(), limit + "exec " + BVRENDER_PATH + " --printer " + printer + " --pdf z.pdf /dev/zero", o);
    timer.join();
    EXPECT_EQ(r.status, 128 + SIGTERM) << r.err;
    EXPECT_NE(r.err.find("bvrender: stopped by a signal: nothing was written to z.pdf"), std::string::npos) << r.err;
    if (!kSanitized) {
      EXPECT_LT(r.max_rss_kb, 64 * 1024);
    }
    EXPECT_EQ(bvtest::names_in(dir.path()), std::vector<std::string>{"go"});
  }
}

// A FIFO that hands out a stream and stays open, as a printer pipe does
// while a job is still being printed (opened for reading and writing, so
// that opening it waits for nobody).
class OpenPipe {
 public:
  OpenPipe(const fs::path& path, const std::string& bytes) {
    ::mkfifo(path.c_str(), 0600);
    fd_ = ::open(path.c_str(), O_RDWR);
    if (fd_ >= 0 && ::write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) ADD_FAILURE();
  }
  ~OpenPipe() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenPipe(const OpenPipe&) = delete;
  OpenPipe& operator=(const OpenPipe&) = delete;

 private:
  int fd_ = -1;
};

// SIGTERM, SIGHUP, SIGINT and SIGPIPE while a job is drawn: the old PDF
// stays as it was and no temporary is left; the PNG pages drawn so far are
// whole, a later page of an earlier run is untouched; standard error says
// what was written and what was not.
TEST(RenderHardening, ASignalLeavesTheOldPdfAndNoTemporary) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGPIPE}) {
    SCOPED_TRACE(strsignal(sig));
    TempDir dir;
    dir.write("out.pdf", "the PDF of an earlier run");
    dir.write("p-2.png", "a page of an earlier run");
    OpenPipe pipe(dir / "job.fifo", "\x1B" "EHello\f");
    bvtest::RunOptions o;
    o.cwd = dir.path();
    o.signal = sig;
    o.signal_when_exists = dir / "p-1.png";
    // SIGPIPE is ignored by the test harness, and a signal ignored at the
    // start stays ignored: the run gets back its default action.
    auto r = bvtest::run_program("/usr/bin/env",
                                 {"--default-signal=PIPE", BVRENDER_PATH, "--printer", "pcl", "--dpi", "20", "--pdf",
                                  "out.pdf", "--png", "p-%d.png", "job.fifo"},
                                 o);
    EXPECT_EQ(r.status, 128 + sig) << r.err;
    EXPECT_NE(r.err.find("bvrender: stopped by a signal: nothing was written to out.pdf; the PNG pages up to "
                         "p-1.png are whole, no later page was written"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(dir.read("out.pdf"), "the PDF of an earlier run");
    EXPECT_EQ(dir.read("p-2.png"), "a page of an earlier run");
    EXPECT_EQ(dir.read("p-1.png").substr(1, 3), "PNG");
    EXPECT_EQ(bvtest::names_in(dir.path()), (std::vector<std::string>{"job.fifo", "out.pdf", "p-1.png", "p-2.png"}));
  }
}

// A run started with SIGHUP ignored (nohup) keeps it ignored.
TEST(RenderHardening, ARunStartedWithHangUpIgnoredKeepsItIgnored) {
  TempDir dir;
  OpenPipe pipe(dir / "job.fifo", "Hello\f");
  bvtest::RunOptions o;
  o.signal = SIGHUP;
  o.signal_when_exists = dir / "p-1.png";
  o.timeout_s = 3;
  auto r = shell(dir.path(), std::string("trap '' HUP; exec ") + BVRENDER_PATH +
                                 " --printer text --dpi 20 --png p-%d.png --pdf out.pdf job.fifo", o);
  EXPECT_NE(r.err.find("killed after timeout"), std::string::npos) << "SIGHUP ended the run: " << r.err;
}

// The PDF or a PNG page that names the input (also through a link, another
// name of the same file, or standard input redirected from it) is refused
// before anything is written.
TEST(RenderHardening, AnOutputThatIsTheInputIsRefusedAndNothingIsTouched) {
  const std::string job = "\x1B" "EHello\f";
  struct Case {
    const char* label;
    std::string command;
    std::string message;
  } cases[] = {
      {"the PDF", "--pdf job.prn job.prn", "the PDF job.prn would be the input file"},
      {"a link to it", "--pdf link.prn job.prn", "the PDF link.prn would be the input file"},
      {"another name of it", "--pdf other.pdf job.prn", "the PDF other.pdf would be the input file"},
      {"standard input", "--pdf job.prn < job.prn", "the PDF job.prn would be the input file"},
      {"a PNG page", "--png p-%d.png --pdf out.pdf job.prn", "the PNG page p-7.png would be the input file"},
      {"a padded PNG page", "--png page%04d.png job.prn", "the PNG page page0012.png would be the input file"},
      {"a PNG page in a folder per page", "--png f%d/p.png job.prn", "the PNG page f3/p.png would be the input file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TempDir dir;
    dir.write("job.prn", job);
    fs::create_symlink("job.prn", dir / "link.prn");
    fs::create_hard_link(dir / "job.prn", dir / "other.pdf");
    fs::create_hard_link(dir / "job.prn", dir / "p-7.png");
    fs::create_hard_link(dir / "job.prn", dir / "page0012.png");
    fs::create_directory(dir / "f3");
    fs::create_hard_link(dir / "job.prn", dir / "f3/p.png");
    const std::vector<std::string> before = bvtest::names_in(dir.path());
    auto r = shell(dir.path(), std::string(BVRENDER_PATH) + " --printer pcl " + c.command);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("bvrender: " + c.message + "; nothing was written"), std::string::npos) << r.err;
    EXPECT_EQ(dir.read("job.prn"), job);
    EXPECT_EQ(bvtest::names_in(dir.path()), before);
  }
}

// 100,000 form feeds make 10,000 pages at most (or what --max-pages says):
// the run stops, says how many it drew and ends with status 2.
TEST(RenderHardening, AJobOfTooManyPagesStopsAtThePageBound) {
  TempDir dir;
  dir.write("feeds.txt", std::string(100000, '\f'));
  auto r = shell(dir.path(), std::string(BVRENDER_PATH) + " --printer text --pdf out.pdf feeds.txt");
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("bvrender: stopped after 10000 pages (--max-pages); the rest of the stream was not read"),
            std::string::npos)
      << r.err;
  const std::string pdf = dir.read("out.pdf");
  EXPECT_EQ(bvtest::occurrences(pdf, "/Type /Page") - bvtest::occurrences(pdf, "/Type /Pages"), 10000u);

  r = shell(dir.path(), std::string(BVRENDER_PATH) + " --printer text --max-pages 3 --dpi 10 --png p-%d.png feeds.txt");
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("stopped after 3 pages"), std::string::npos) << r.err;
  EXPECT_TRUE(dir.exists("p-3.png"));
  EXPECT_FALSE(dir.exists("p-4.png"));

  // Exactly as many pages as the bound allows is a whole job.
  dir.write("three.txt", "\f\f\f");
  r = shell(dir.path(), std::string(BVRENDER_PATH) + " --printer text --max-pages 3 --pdf three.pdf three.txt");
  EXPECT_EQ(r.status, 0) << r.err;
}

// On a terminal a long job shows how far it has come; the line is gone at
// the end.
TEST(RenderHardening, ALongJobShowsItsProgressOnATerminal) {
  if (!fs::exists(bvtest::kTmux)) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  bvtest::Tmux tmux(dir.path());
  tmux.start("cd '" + dir.path().string() + "' && (i=0; while [ $i -lt 40 ]; do printf 'x\\f'; sleep 0.1; " +
             "i=$((i+1)); done) | '" + BVRENDER_PATH + "' --printer text --pdf out.pdf; echo \"status $?\"; " +
             "exec sleep 60");
  EXPECT_TRUE(tmux.wait_for("pages drawn")) << tmux.screen();
  EXPECT_TRUE(tmux.wait_for("status 0")) << tmux.screen();
  EXPECT_EQ(tmux.screen().find("pages drawn"), std::string::npos) << tmux.screen();
}

TEST(RenderHardening, AClosedStandardInputIsNamed) {
  TempDir dir;
  bvtest::RunOptions o;
  o.cwd = dir.path();
  o.closed_descriptors = {0};
  auto r = bvtest::run_program(BVRENDER_PATH, {"--pdf", "out.pdf"}, o);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("bvrender: cannot read standard input ("), std::string::npos) << r.err;
  EXPECT_FALSE(dir.exists("out.pdf"));
}

}  // namespace

namespace {

// A PDF sent to a FIFO (a spooler's pipe) or a device goes into it as it is
// made: nothing takes the place of a file that is no regular file.
TEST(RenderHardening, APdfToAFifoIsWrittenIntoIt) {
  TempDir dir;
  dir.write("job.txt", "Hello\r\n");
  auto r = shell(dir.path(), std::string("mkfifo out.fifo && { cat out.fifo > got.pdf & } && ") + BVRENDER_PATH +
                                 " --printer text --pdf out.fifo job.txt; status=$?; wait; exit $status");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fs::status(dir / "out.fifo").type(), fs::file_type::fifo);
  EXPECT_EQ(dir.read("got.pdf").substr(0, 5), "%PDF-");
}

}  // namespace
