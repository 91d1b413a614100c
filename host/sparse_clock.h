#pragma once
// The clock read on every so many calls of something asked for every string
// the print program sends (a poll of the keyboard, a look for a repaint):
// between readings a call costs a count. How many calls go by between two
// readings follows how fast the calls come: from 16 up, doubled while
// readings come less than half a millisecond apart and halved when they come
// more than two apart, so that the clock is read about a thousand times a
// second however quick the calls, and a rhythm of milliseconds is kept.
#include <algorithm>
#include <chrono>
#include <optional>

namespace host {

class SparseClock {
 public:
  using Clock = std::chrono::steady_clock;

  // The time, on the call that is due; nothing on the others.
  std::optional<Clock::time_point> now_if_due() {
    if (++calls_ < every_) return std::nullopt;
    calls_ = 0;
    const Clock::time_point now = Clock::now();
    const auto since = now - last_;
    last_ = now;
    if (since < kQuick)
      every_ = std::min(every_ * 2, kMost);
    else if (since > kSlow)
      every_ = std::max(every_ / 2, kFewest);
    return now;
  }
  // The calls from now that are not due.
  int calls_before_due() const { return every_ - 1 - calls_; }
  // Counts calls that were not made as made (not past the one that is due).
  void pass_over(int calls) { calls_ = std::min(calls_ + calls, every_ - 1); }

 private:
  static constexpr int kFewest = 16;
  static constexpr int kMost = 16384;
  static constexpr auto kQuick = std::chrono::microseconds(500);
  static constexpr auto kSlow = std::chrono::milliseconds(2);

  int calls_ = 0;
  int every_ = kFewest;
  Clock::time_point last_{};
};

}  // namespace host
