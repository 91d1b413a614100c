/*
 * Runs the driver loader against driver files written to a test directory and checks both what it
 * returns and what the user sees and hears. A good file yields the driver together with the
 * character tables derived from it. A missing file or an undefined national type gives a failure,
 * which the fixture turns into the exit status. File length and content are otherwise tolerated,
 * which the random files exercise.
 */
#include <gtest/gtest.h>

#include <random>

#include "common/data_directory.h"
#include "print/startup/driver_loader.h"
#include "tests/print/print_fixture.h"
#include "tests/support/fixtures.h"

namespace bv::print {
namespace {

struct DriverLoad : bvtest::PrintFixture {
  DriverLoad() { options.settings.driver_file = "FX.DRV"; }
  // Loads and returns the status the run flow ends the program with, or -1
  // when it goes on.
  int load() {
    // The loader gets the machine's drives, speaker and console from the fixture, so the tests can
    // inspect them afterwards.
    Result<LoadedDriver, StartupFailure> result = load_driver(
        options.settings.driver_file, options.startup, {tm.machine->drives(), trap, messages, tm.machine->speaker(), console});
    // Returns before driver is assigned, so it stays empty after a failed load.
    if (!result) return exit_code(ExitStatus::Fatal);
    driver = std::move(*result);
    return -1;
  }
  std::optional<LoadedDriver> driver;
};

TEST(DriverLoader, LoadsOnceWithTheTables) {
  DriverLoad f;
  bvtest::DriverBuilder b;
  b.description("Dot matrix").kind(5).national_type(2).box_type(3).pair(10, "\x0c", "\x1b^");
  // The 3000 extra bytes after the driver must not disturb the load.
  f.dir.write("FX.DRV", b.bytes() + Bytes(3000, '\x01'));
  ASSERT_EQ(f.load(), -1);

  EXPECT_EQ(f.screen_row(25), blanks(34) + "Initializing..." + blanks(31));
  EXPECT_EQ(f.attr(25, 35), 0x1F) << "in the message colours";
  ASSERT_TRUE(f.driver);
  EXPECT_EQ(f.driver->driver.driver_description(), fit("Dot matrix", 50));
  EXPECT_EQ(f.driver->driver.printer_kind(), PrinterKind::DotMatrixSpacing180);
  // The literal prefix is the second string of pair 10, not the first.
  EXPECT_EQ(f.driver->tables.literal_prefix, "\x1b^");
  EXPECT_EQ(f.driver->tables.national_type, 2);
  EXPECT_TRUE(f.driver->tables.box.has_value()) << "box type 3 selects a box table";
}

TEST(DriverLoader, MissingDriverEndsWithTheLine305) {
  DriverLoad f;
  // Writing this file also creates directory D, which the test changes to below.
  f.dir.write("D/PAY.FRM", "");
  f.options.settings.driver_file = "LASERJET.DRV";
  f.tm.machine->drives().change_directory("\\D");  // the start-up directory is put back
  EXPECT_EQ(f.load(), 1);
  const Bytes line = "[305] File LASERJET.DRV Not Found - cannot continue ";
  EXPECT_EQ(f.screen_row(25), fit(line, 80));
  ASSERT_FALSE(f.tm.machine->announcements().empty());
  EXPECT_EQ(f.tm.machine->announcements().back(), line);
  EXPECT_EQ(f.tm.machine->drives().current_path(), f.options.startup.directory);
  EXPECT_FALSE(f.driver);
}

TEST(DriverLoader, IllegalNationalTypeEnds) {
  DriverLoad f;
  f.dir.write("FX.DRV", bvtest::DriverBuilder().national_type(10).bytes());
  // Queued before the load because the failure waits for a key.
  f.tm.keys->push(host::Key{'x', 0});
  EXPECT_EQ(f.load(), 1);
  EXPECT_EQ(f.screen_row(25), fit("Illegal translation table type.", 80));
  ASSERT_EQ(f.tm.tones->played.size(), 2u) << "two beeps";
  EXPECT_EQ(f.tm.tones->played[0].size(), 5u);
  EXPECT_EQ(f.tm.tones->played[1], f.tm.tones->played[0]);
  EXPECT_TRUE(f.tm.keys->exhausted()) << "a key was awaited";
}

TEST(DriverLoader, ShortEmptyAndGarbageDrivers) {
  std::mt19937 rng(7);
  // Sizes run from empty through just below and above 2048 to far beyond it. The seed is fixed, so
  // a failure can be repeated.
  for (std::size_t n : {0u, 1u, 51u, 1000u, 2047u, 2049u, 9000u}) {
    DriverLoad f;
    Bytes bytes(n, '\0');
    for (char& c : bytes) c = static_cast<char>(rng() & 0xFF);
    // Without this, a random byte at offset 1807 could be an illegal national type and end the
    // load. Shorter files do not reach that offset and load as they are.
    if (n > 1807) bytes[1807] = 9;  // a defined national type, so that loading completes
    f.dir.write("FX.DRV", bytes);
    ASSERT_EQ(f.load(), -1) << n;
    ASSERT_TRUE(f.driver);
    EXPECT_EQ(f.driver->driver.driver_description().size(), 50u);
    // Pairs 0 to 11 hold at most 25 bytes in their start string, later ones at most 10, whatever
    // length bytes the garbage contains.
    for (int k = 0; k < kControlPairs; ++k)
      EXPECT_LE(f.driver->driver.pair_start(static_cast<ControlPair>(k)).size(), k <= 11 ? 25u : 10u);
  }
  DriverLoad g;
  Bytes bytes(2048, '\xff');  // national type 255
  g.dir.write("FX.DRV", bytes);
  EXPECT_EQ(g.load(), 1);
}

}  // namespace
}  // namespace bv::print
