/*
 * Checks how a printer driver is read from its 2048-byte record and written back. A builder lays
 * out the bytes, the driver is made from them and its readers are asked for each field, including
 * numbers just outside the valid ranges. The record type underneath also keeps bytes that have no
 * reader, so that writing returns exactly what was read. The last test goes through real files on
 * a test machine, with a missing file and a guard around the read.
 */
#include "common/driver.h"

#include <gtest/gtest.h>

#include "common/driver_file.h"
#include "common/machine_routines.h"
#include "common/startup_texts.h"
#include "host/machine.h"
#include "host/runtime_error.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_support.h"

namespace bv {
namespace {

// Pair numbers as the record lays them out.
ControlPair pair(int k) { return static_cast<ControlPair>(k); }

// Every field of the record, read back through the readers.
void expect_same_driver(const Driver& a, const Driver& b) {
  EXPECT_EQ(a.driver_description(), b.driver_description());
  EXPECT_EQ(a.printer_kind(), b.printer_kind());
  // Sixteen pairs and six fonts make up the record. The bytes without a reader are not compared
  // here, so two records that differ in those alone pass as the same.
  for (int k = 0; k <= 15; ++k) {
    EXPECT_EQ(a.pair_start(pair(k)), b.pair_start(pair(k))) << k;
    EXPECT_EQ(a.pair_end(pair(k)), b.pair_end(pair(k))) << k;
  }
  for (int f = 1; f <= 6; ++f) {
    EXPECT_EQ(a.line_height(f), b.line_height(f));
    EXPECT_EQ(a.font_string(f), b.font_string(f));
    // The loop begins and ends one code outside the widths 1 to 175, so both drivers must also
    // agree where there is nothing to read.
    for (int c = 0; c <= 176; ++c) EXPECT_EQ(a.char_width(f, c), b.char_width(f, c));
  }
  EXPECT_EQ(a.national_type(), b.national_type());
  EXPECT_EQ(a.custom_national_table(), b.custom_national_table());
  EXPECT_EQ(a.box_type(), b.box_type());
  EXPECT_EQ(a.mark_pair(), b.mark_pair());
  EXPECT_EQ(a.mark_string(), b.mark_string());
}

// Gives the pairs texts that carry their number and a side letter, so that a reader which is off
// by one field, or which mixes up start and end, gives a visibly wrong text.
bvtest::DriverBuilder full_driver() {
  bvtest::DriverBuilder b;
  b.description("Laser 4   ").kind(12).national_type(5).box_type(3).mark(7, "*MARK*   ");
  b.custom_national(Bytes(48, 'n'));
  for (int k = 0; k <= 15; ++k) b.pair(k, "S" + std::to_string(k), "E" + std::to_string(k));
  b.width(2, 1, 11).width(2, 175, 99).line_height(6, 77);
  return b;
}

TEST(DriverRecord, FieldsAtTheirOffsets) {
  Driver d = Driver::from_bytes(full_driver().bytes());
  EXPECT_EQ(d.driver_description(), fit("Laser 4", 50)) << "kept at 50 bytes, trailing blanks included";
  EXPECT_EQ(d.printer_kind(), PrinterKind::Laser);
  for (int k = 0; k <= 15; ++k) {
    EXPECT_EQ(d.pair_start(pair(k)), "S" + std::to_string(k));
    EXPECT_EQ(d.pair_end(pair(k)), "E" + std::to_string(k));
  }
  // Codes 0 and 176 lie just outside the width table. They give 0 and must not reach into the
  // neighbouring width or font, and the same goes for fonts 0 and 7 below.
  EXPECT_EQ(d.char_width(2, 0), 0);
  EXPECT_EQ(d.char_width(2, 1), 11);
  EXPECT_EQ(d.char_width(2, 175), 99);
  EXPECT_EQ(d.char_width(2, 176), 0);
  EXPECT_EQ(d.char_width(1, 65), 30);
  EXPECT_EQ(d.char_width(7, 65), 0);
  EXPECT_EQ(d.line_height(6), 77);
  EXPECT_EQ(d.line_height(0), 0);
  EXPECT_EQ(d.national_type(), 5);
  EXPECT_EQ(d.custom_national_table(), Bytes(48, 'n'));
  EXPECT_EQ(d.box_type(), 3);
  EXPECT_EQ(d.mark_pair(), ControlPair::FieldFont);
  EXPECT_EQ(d.mark_string(), "*MARK*   ") << "the mark string is not trimmed";
}

TEST(DriverRecord, SequencesLoseTrailingBlanksOnly) {
  struct Case {
    int pair;
    Bytes field;
    Bytes sequence;
  };
  // Pairs up to 11 have 25-byte fields, later ones 10 bytes. Blanks at the end are padding and go,
  // while blanks inside stay and 00h counts as part of the sequence: a field of 25 zero bytes
  // gives all 25, a field of blanks gives none.
  const Case cases[] = {
      {1, "\x1b" "E" + blanks(23), "\x1b" "E"},
      {2, Bytes(1, '\0') + blanks(24), Bytes(1, '\0')},
      {3, "\x1b (s3B" + blanks(18), "\x1b (s3B"},
      {4, blanks(25), ""},
      {5, Bytes(25, '\0'), Bytes(25, '\0')},
      {6, Bytes("\0 \0", 3) + blanks(22), Bytes("\0 \0", 3)},
      {11, "ab" + blanks(23), "ab"},
      {12, "\x1b*p" + blanks(7), "\x1b*p"},
      {15, Bytes(10, 'z'), Bytes(10, 'z')},
  };
  for (const Case& c : cases) {
    bvtest::DriverBuilder b;
    b.pair(c.pair, c.field, c.field);
    Driver d = Driver::from_bytes(b.bytes());
    EXPECT_BYTES_EQ(c.sequence, d.pair_start(pair(c.pair)));
    EXPECT_BYTES_EQ(c.sequence, d.pair_end(pair(c.pair)));
  }
}

TEST(DriverRecord, LongerAndShorterFiles) {
  const Bytes record = full_driver().bytes();
  ASSERT_EQ(record.size(), 2048u);
  // Whatever follows byte 2048 must not change a single field.
  expect_same_driver(Driver::from_bytes(record), Driver::from_bytes(record + Bytes(5000, '\xff')));

  // A short file counts as padded with 00h.
  Driver d = Driver::from_bytes(record.substr(0, 100));
  EXPECT_EQ(d.printer_kind(), PrinterKind::Laser);
  EXPECT_EQ(d.national_type(), 0);
  EXPECT_EQ(d.pair_start(pair(0)), Bytes(25, '\0'));
  expect_same_driver(Driver::from_bytes(""), Driver::from_bytes(Bytes(2048, '\0')));
}

// Writing the record gives back the bytes it was read from, the bytes no
// program reads included.
TEST(DriverRecord, WritesBackTheRecordItWasReadFrom) {
  Bytes record = full_driver().bytes();
  // Offset 1997 is where the bytes without a reader begin, so the five letters must turn up at the
  // start of that part.
  record.replace(1997, 5, "tail!");
  const DriverRecord r = DriverRecord::from_bytes(record);
  EXPECT_EQ(r.unread.substr(0, 5), "tail!");
  EXPECT_BYTES_EQ(record, r.to_bytes());
  // A record of zeros and one of blanks must each come back as they were: padding of one kind may
  // not be written as the other.
  for (const Bytes& other : {bvtest::DriverBuilder().bytes(), Bytes(2048, '\0'), Bytes(2048, ' ')})
    EXPECT_BYTES_EQ(other, DriverRecord::from_bytes(other).to_bytes());
  expect_same_driver(Driver::from_bytes(record), Driver::from_bytes(r.to_bytes()));

  DriverRecord built;
  built.kind = 4;
  built.starts.at(8) = "\033E";
  built.ends.at(15) = Bytes(12, 'z');  // cut to the field's 10 bytes
  const Driver d = Driver::from_bytes(built.to_bytes());
  EXPECT_EQ(d.pair_start(ControlPair::HeadMove), "\033E");
  EXPECT_EQ(d.pair_end(ControlPair::LineDown), Bytes(10, 'z'));
  // A record built from nothing has blanks for its description but zero for its widths.
  EXPECT_EQ(d.driver_description(), blanks(50));
  EXPECT_EQ(d.char_width(1, 65), 0);
  EXPECT_EQ(sequence_width(11), 25u);
  EXPECT_EQ(sequence_width(12), 10u);
}

TEST(DriverFile, ReadsRecordOneAndTheMissingLine) {
  bvtest::TempDir dir;
  host::TestMachine tm = host::make_test_machine(dir.path(), dir.path());
  host::Drives& drives = tm.machine->drives();
  // Longer than one record, to show that reading stops after the first.
  dir.write("LASER.DRV", full_driver().bytes() + "more bytes of some other record");
  dir.write("SHORT.DRV", "Tiny");
  EXPECT_TRUE(exists(drives, "LASER.DRV"));
  EXPECT_TRUE(exists(drives, "laser.drv"));
  EXPECT_FALSE(exists(drives, "NOPE.DRV"));
  EXPECT_FALSE(exists(drives, ""));
  // The description of the short file below keeps its four letters and is filled with zeros, not
  // blanks, up to 50 bytes.
  expect_same_driver(read_driver_file(drives, "LASER.DRV"), Driver::from_bytes(full_driver().bytes()));
  EXPECT_EQ(read_driver_file(drives, "SHORT.DRV").driver_description(), Bytes("Tiny") + Bytes(46, '\0'));

  bool guard_ran = false;
  // The guard is handed the read as a function to run and says whether it succeeded. Here it
  // swallows the error of the missing file and returns false; the reader then gives up and returns
  // a driver of zeros instead of letting the error out.
  Driver none = read_driver_file(drives, "NOPE.DRV", [&](const std::function<void()>& op) {
    guard_ran = true;
    try {
      op();
    } catch (const host::RuntimeError&) {
      return false;
    }
    return true;
  });
  EXPECT_TRUE(guard_ran);
  EXPECT_EQ(static_cast<int>(none.printer_kind()), 0) << "a read given up on counts as 00h";

  // The text is compared exactly, with its blank at the end.
  EXPECT_EQ(driver_missing_line("FX.DRV"), "[305] File FX.DRV Not Found - cannot continue ");
}

}  // namespace
}  // namespace bv
