// The output routine under Esc and printer errors: exact bytes, nothing lost,
// nothing doubled, nothing after a cancel.
#include "print/io/output_channel.h"

#include <gtest/gtest.h>

#include "host/runtime_error.h"
#include "tests/print/job_fixture.h"

namespace bv::print {
namespace {

using bvtest::JobFixture;
using bvtest::kCrLf;
using bvtest::tagged_driver;

// Keys that the polls of send() never see; only a wait takes them.
constexpr long kOnlyForWaits = 1'000'000'000;

std::string row_of(const std::string& text) { return "[]<4>" + text + "</4>\r[]" + kCrLf; }

// Every send polls the keyboard once: poll 1 is pair 0 start, then nine per
// row (pair 8 start, blanks, pair 8 end, pair 4 start, text, pair 4 end, CR,
// graphics line, CR LF), then the page eject and pair 0 end.
TEST(OutputChannel, EscStopsAtTheStringThatNoticesIt) {
  struct Case {
    long poll;
    std::string sent;
  };
  const std::string rows = row_of("AAA") + row_of("BBB") + row_of("CCC");
  for (const Case& c : {
           Case{1, ""},
           Case{15, "<J>" + row_of("AAA") + "[]<4>"},
           Case{29, "<J>" + rows},
           Case{30, "<J>" + rows + "<FF>"},
           Case{31, "<J>" + rows + "<FF></J>"},
       }) {
    JobFixture j(tagged_driver(3), {"AAA", "BBB", "CCC"});
    j.f.tm.keys->push(host::kEscKey, c.poll);
    EXPECT_BYTES_EQ(c.sent, j.print()) << "Esc at poll " << c.poll;
    EXPECT_EQ(j.f.out.printing(), c.poll > 30) << "Esc at poll " << c.poll;
    EXPECT_EQ(j.port().opens, c.poll == 1 ? 0 : 1) << "Esc at poll " << c.poll;
  }
}

TEST(OutputChannel, OtherKeysAreDiscardedWhilePrinting) {
  JobFixture j(tagged_driver(3), {"AAA"});
  j.f.tm.keys->push(host::Key{'x', 0}, 3);
  j.f.tm.keys->push(host::extended_key(host::scan::kF1), 4);
  EXPECT_BYTES_EQ("<J>" + row_of("AAA") + "<FF></J>", j.print());
  EXPECT_TRUE(j.f.tm.keys->exhausted());
}

// A dot-matrix form of full-width box rows: several blocks go to the device
// while the job runs, and the last at its end.
std::vector<std::string> box_rows() { return std::vector<std::string>(12, std::string(170, '\xCD')); }

std::string clean_print(const std::vector<std::string>& rows, int jobs) {
  JobFixture j(tagged_driver(5).box_type(1), rows, 170);
  for (int i = 0; i < jobs; ++i) j.print();
  return j.f.printed();
}

TEST(OutputChannel, PrinterErrorRetriedSendsTheSameBytesOnce) {
  const std::string expected = clean_print(box_rows(), 1);
  ASSERT_GT(expected.size(), 3u * 8192u);
  for (int code : {host::rt::kDeviceFault, host::rt::kOutOfPaper, host::rt::kDeviceTimeout}) {
    JobFixture j(tagged_driver(5).box_type(1), box_rows(), 170);
    j.port().write_failures = {code};
    j.port().accept_limit = 3000;  // and the device takes the rest in pieces
    j.f.tm.keys->push(host::Key{' ', 0}, kOnlyForWaits);
    EXPECT_BYTES_EQ(expected, j.print()) << "code " << code;
    EXPECT_TRUE(j.f.out.printing());
    if (code == host::rt::kDeviceTimeout) {
      EXPECT_TRUE(j.f.tm.machine->announcements().empty()) << "a time-out is retried silently";
    } else {
      ASSERT_EQ(j.f.tm.machine->announcements().size(), 1u);
      EXPECT_EQ(j.f.tm.machine->announcements()[0].substr(0, 6), "[ 99] ");
      EXPECT_TRUE(j.f.tm.keys->exhausted());
    }
  }
}

TEST(OutputChannel, PrinterErrorAtTheEndOfASecondJob) {
  // The small form's bytes wait in the buffer until its job ends; the failure
  // there is retried without touching what the first job delivered.
  JobFixture j(tagged_driver(3), {"AAA"});
  const std::string job = "<J>" + row_of("AAA") + "<FF></J>";
  j.print();
  j.port().write_failures = {host::rt::kDeviceFault};
  j.f.tm.keys->push(host::kEnterKey, kOnlyForWaits);
  EXPECT_BYTES_EQ(job + job, j.print());
}

// First job delivered; the second fails at its first block and is cancelled.
// A disk error on an output file stops printing as a printer error does: the
// bytes kept for the retry never come later.
TEST(OutputChannel, EscAtAnErrorMessageSendsNothingMore) {
  const std::string first = clean_print(box_rows(), 1);
  struct Case {
    int code;
    const char* message;
  };
  for (const Case& c : {Case{host::rt::kOutOfPaper, "[ 99] "}, Case{host::rt::kDiskMediaError, "[ 72] "}}) {
    JobFixture j(tagged_driver(5).box_type(1), box_rows(), 170);
    j.print();
    j.port().write_failures = {c.code};
    j.f.tm.keys->push(host::kEscKey, kOnlyForWaits);
    EXPECT_BYTES_EQ(first, j.print());
    EXPECT_FALSE(j.f.out.printing());
    j.f.out.send("more");
    j.f.out.close();
    EXPECT_BYTES_EQ(first, j.f.printed());
    ASSERT_EQ(j.f.tm.machine->announcements().size(), 1u) << "asked once, not at every block";
    EXPECT_EQ(j.f.tm.machine->announcements()[0].substr(0, 6), c.message);
  }
}

TEST(OutputChannel, CancelledOpenStopsPrinting) {
  JobFixture j(tagged_driver(3), {"AAA", "BBB"}, 79, "NOWHERE\\OUT.PRN");
  j.f.tm.devices->open_failures = {host::rt::kPathNotFound, host::rt::kPathNotFound};
  j.f.tm.keys->push(host::kEscKey, kOnlyForWaits);
  j.print();
  EXPECT_FALSE(j.f.out.printing());
  EXPECT_EQ(j.f.out.failure(), Outcome::CancelledFileError);
  ASSERT_EQ(j.f.tm.machine->announcements().size(), 1u) << "asked once, not at every string";
  EXPECT_EQ(j.f.tm.machine->announcements()[0].substr(0, 6), "[401] ");
  for (const auto& [name, port] : j.f.tm.devices->ports_by_name) EXPECT_EQ(port.opens, 0) << name;
}

TEST(OutputChannel, EmptyStringsAndTheSingle00hOpenNothing) {
  bvtest::PrintFixture f;
  f.out.send("");
  f.out.send(std::string(1, '\0'));
  EXPECT_FALSE(f.out.is_open());
  f.out.send(std::string(2, '\0'));
  f.out.flush();
  EXPECT_EQ(f.printed(), std::string(2, '\0'));
  f.out.close();
  EXPECT_FALSE(f.out.is_open());
  f.out.send("x");
  f.out.close();
  EXPECT_EQ(f.printed(), std::string(2, '\0') + "x");
  EXPECT_EQ(f.tm.devices->port("LPT1").opens, 2);
}

}  // namespace
}  // namespace bv::print
