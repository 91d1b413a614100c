#include "host/speaker.h"

#include <unistd.h>

#include <chrono>
#include <thread>

namespace host {

namespace {

// A terminal has no speaker of its own: one bell for the whole sequence, and
// the sequence's duration, so that a program pauses as it did on the PC.
class TerminalBell : public Speaker {
 public:
  void play(const std::vector<Tone>& tones) override {
    if (tones.empty()) return;
    ssize_t ignored = write(STDOUT_FILENO, "\a", 1);
    (void)ignored;
    double total_ms = 0;
    for (const Tone& t : tones) total_ms += t.duration_ms;
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(total_ms * 1000)));
  }
};

class SilentSpeaker : public Speaker {
 public:
  void play(const std::vector<Tone>&) override {}
};

}  // namespace

std::unique_ptr<Speaker> make_speaker(bool terminal) {
  if (terminal) return std::make_unique<TerminalBell>();
  return std::make_unique<SilentSpeaker>();
}

}  // namespace host
