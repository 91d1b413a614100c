#include "host/buffered_output.h"

#include <optional>

#include "host/private/terminal_restore.h"
#include "host/runtime_error.h"

namespace host {

namespace {

// The buffer of a held-back file starts this large, so that it seldom moves.
constexpr std::size_t kHeldCapacity = 256 * 1024;

}  // namespace

BufferedOutput::BufferedOutput(std::unique_ptr<OutputTarget> target) : target_(std::move(target)) {
  holds_back_ = target_ && target_->is_regular_file();
  if (!holds_back_) return;
  pending_.reserve(kHeldCapacity);
  signal_fd_ = target_->descriptor();
  if (signal_fd_ >= 0) arm();
}

BufferedOutput::~BufferedOutput() {
  if (signal_fd_ >= 0) terminal_restore::disarm_held_output();
}

void BufferedOutput::arm() const {
  terminal_restore::arm_held_output(signal_fd_, pending_.data(), whole_, !in_part_ && !dropped_);
}

void BufferedOutput::append_moving(std::string_view bytes) {
  terminal_restore::disarm_held_output();
  pending_.append(bytes);
  arm();
}

void BufferedOutput::mark_whole() {
  whole_ = pending_.size();
  in_part_ = false;
  if (signal_fd_ >= 0) arm();
}

void BufferedOutput::flush() {
  if (pending_.empty()) return;
  if (!target_) throw RuntimeError(rt::kDeviceFault, "output already closed");
  // A signal between a write and the record of it would write the same
  // bytes again: it waits until both are done.
  std::optional<terminal_restore::EndingSignalsHeld> signals;
  if (signal_fd_ >= 0) signals.emplace();
  std::size_t sent = 0;
  try {
    while (sent < pending_.size()) {
      std::size_t n = target_->write(pending_.data() + sent, pending_.size() - sent);
      if (n == 0) throw RuntimeError(rt::kDeviceFault, "the device takes no byte");
      sent += n;
    }
  } catch (...) {
    if (sent > whole_) in_part_ = true;
    whole_ = whole_ > sent ? whole_ - sent : 0;
    pending_.erase(0, sent);  // what went out stays out; the rest goes on the retry
    if (signal_fd_ >= 0) arm();
    throw;
  }
  if (pending_.size() > whole_) in_part_ = true;
  whole_ = 0;
  pending_.clear();
  if (signal_fd_ >= 0) arm();
}

void BufferedOutput::discard() {
  if (signal_fd_ >= 0) terminal_restore::disarm_held_output();
  if (!pending_.empty()) dropped_ = true;
  pending_.clear();
  whole_ = 0;
  if (signal_fd_ >= 0) arm();
}

void BufferedOutput::close() {
  flush();
  if (!target_) return;
  if (signal_fd_ >= 0) terminal_restore::disarm_held_output();
  signal_fd_ = -1;
  auto target = std::move(target_);
  target->close();
}

}  // namespace host
