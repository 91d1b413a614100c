#pragma once
// The PC speaker: timed tones. On a terminal a tone sequence rings the bell
// once and takes the sequence's duration; without a terminal it is silent and
// instant. Tests record the tones.
#include <memory>
#include <vector>

namespace host {

struct Tone {
  int frequency_hz = 0;
  double duration_ms = 0;
  bool operator==(const Tone&) const = default;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  virtual void play(const std::vector<Tone>& tones) = 0;
};

std::unique_ptr<Speaker> make_speaker(bool terminal);

class RecordingSpeaker : public Speaker {
 public:
  void play(const std::vector<Tone>& tones) override { played.push_back(tones); }
  std::vector<std::vector<Tone>> played;
};

}  // namespace host
