// The start-up failure both programs end with: what reaches the bottom row,
// the announcement, the speaker and the key wait, in that order.
#include "common/startup_failure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/beep.h"

namespace {

// Collects the calls in one list so that their order can be compared. The speaker keeps its own
// record, so the wait event notes how many entries it holds at that moment. The callbacks capture
// this, so the recorder must stay in place while its parts are in use.
struct Recorder {
  host::RecordingSpeaker speaker;
  std::vector<std::string> events;
  bv::StartupFailureParts parts() {
    return {[this](const bv::Bytes& line) { events.push_back("show " + line); },
            [this](const bv::Bytes& line) { events.push_back("announce " + line); }, speaker,
            [this] { events.push_back("wait after " + std::to_string(speaker.played.size()) + " tones"); }};
  }
};

TEST(StartupFailure, EachFailureShowsAndAnnouncesItsLineAndOnlyTheTableTypeWaits) {
  host::RecordingSpeaker pattern;
  // One run of the pattern gives the expected sound, so the tones are not repeated in this test.
  bv::beep_pattern(pattern);

  Recorder missing;
  bv::show_startup_failure(bv::StartupFailure::DriverMissing, "LASER.DRV", missing.parts());
  const std::string line = "[305] File LASER.DRV Not Found - cannot continue ";
  EXPECT_EQ(missing.events, (std::vector<std::string>{"show " + line, "announce " + line}));
  EXPECT_TRUE(missing.speaker.played.empty());

  Recorder table;
  bv::show_startup_failure(bv::StartupFailure::IllegalTableType, "LASER.DRV", table.parts());
  EXPECT_EQ(table.events,
            (std::vector<std::string>{"show Illegal translation table type.",
                                      "announce Illegal translation table type.", "wait after 2 tones"}));
  // The sound is played twice, both times before the wait.
  EXPECT_EQ(table.speaker.played, (std::vector<std::vector<host::Tone>>{pattern.played[0], pattern.played[0]}));
}

}  // namespace
