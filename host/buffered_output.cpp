#include "host/buffered_output.h"

#include "host/runtime_error.h"

namespace host {

void BufferedOutput::flush() {
  if (pending_.empty()) return;
  if (!target_) throw RuntimeError(rt::kDeviceFault, "output already closed");
  std::size_t sent = 0;
  try {
    while (sent < pending_.size()) {
      std::size_t n = target_->write(pending_.data() + sent, pending_.size() - sent);
      if (n == 0) throw RuntimeError(rt::kDeviceFault, "the device takes no byte");
      sent += n;
    }
  } catch (...) {
    pending_.erase(0, sent);  // what went out stays out; the rest goes on the retry
    throw;
  }
  pending_.clear();
}

void BufferedOutput::close() {
  flush();
  if (!target_) return;
  auto target = std::move(target_);
  target->close();
}

}  // namespace host
