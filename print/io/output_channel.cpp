#include "print/io/output_channel.h"

namespace bv::print {

namespace {

// Output is handed to the device in blocks of this size; smaller amounts wait
// for the next block, a wait for a key, the end of the job or the end of the
// program.
constexpr std::size_t kFlushSize = 8192;

}  // namespace

// A channel that cannot be opened and whose error the user cancelled leaves
// nothing to print to: printing stops as after a cancelled printer error,
// rather than asking again at every string.
bool OutputChannel::open() {
  const bool opened = trap_.guarded([&] { out_.emplace(m_.devices().open_output(device_, m_.drives())); });
  if (!opened) status_.print_allowed = false;
  return opened;
}

void OutputChannel::send(const Bytes& bytes) {
  if (auto key = m_.poll_key(); key && key->ch == fixed::kEsc) status_.print_allowed = false;
  if (!status_.print_allowed) return;
  if (bytes.empty() || (bytes.size() == 1 && bytes[0] == '\0')) return;
  if (!out_ && !open()) return;
  out_->append(bytes);
  if (out_->pending() >= kFlushSize) flush();
}

// Once the user cancelled a printer error nothing more goes to the printer,
// the bytes that failed included.
void OutputChannel::flush() {
  if (!out_ || out_->pending() == 0) return;
  if (!trap_.guarded([&] { out_->flush(); }) && !status_.print_allowed) out_->discard();
}

void OutputChannel::close() {
  if (!out_) return;
  trap_.guarded([&] { out_->close(); });
  out_.reset();
}

void OutputChannel::close_quietly() {
  if (!out_ || trap_.active()) return;
  try {
    out_->close();
  } catch (const std::exception&) {
  }
}

}  // namespace bv::print
