#pragma once
// The system's local time.
#include <memory>

namespace host {

struct LocalTime {
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() const = 0;
};

// The local clock, or a fixed time when BV_CLOCK holds "YYYY-MM-DD HH:MM[:SS]".
std::unique_ptr<Clock> make_clock(const char* fixed);

class FixedClock : public Clock {
 public:
  explicit FixedClock(LocalTime time) : time_(time) {}
  LocalTime now() const override { return time_; }

 private:
  LocalTime time_;
};

}  // namespace host
