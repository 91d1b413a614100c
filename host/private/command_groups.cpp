#include "host/private/command_groups.h"

#include <signal.h>

#include <array>
#include <atomic>

namespace host::command_groups {

namespace {

// A program runs one printer command at a time; a few slots spare.
constinit std::array<std::atomic<pid_t>, 8> groups{};

}  // namespace

void remember(pid_t group) {
  for (auto& slot : groups) {
    pid_t empty = 0;
    if (slot.compare_exchange_strong(empty, group)) return;
  }
}

void forget(pid_t group) {
  for (auto& slot : groups) {
    pid_t expected = group;
    if (slot.compare_exchange_strong(expected, 0)) return;
  }
}

void end_all_now() {
  for (auto& slot : groups)
    if (pid_t group = slot.load(); group > 0) ::kill(-group, SIGTERM);
}

}  // namespace host::command_groups
