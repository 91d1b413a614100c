/*
 * Supplies the system's local time, read afresh at every call, or one fixed time parsed from a
 * text.
 */
#include "host/clock.h"

#include <cstdio>
#include <ctime>

namespace host {

namespace {

class LocalClock : public Clock {
 public:
  LocalTime now() const override {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  }
};

}  // namespace

std::unique_ptr<Clock> make_clock(const char* fixed) {
  if (fixed && *fixed) {
    LocalTime t;
    int n = std::sscanf(fixed, "%d-%d-%d%*[ T]%d:%d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second);
    // The skipped separator is not counted: "2024-01-02 03:04" gives n = 5 and leaves the second
    // at 0.
    if (n >= 5) return std::make_unique<FixedClock>(t);
  }
  return std::make_unique<LocalClock>();
}

}  // namespace host
