#include "print/output_channel.h"

#include "print/error_trap.h"

namespace bv::print {

namespace {

constexpr std::uint8_t kEsc = 27;

// Output is handed to the device in blocks of this size; smaller amounts wait
// for the next block, a wait for a key, the end of the job or the end of the
// program.
constexpr std::size_t kFlushSize = 8192;

// A channel that cannot be opened and whose error the user cancelled leaves
// nothing to print to: printing stops as after a cancelled printer error,
// rather than asking again at every string.
bool open_channel(PrintRun& run) {
  const bool opened = guarded(run, [&] {
    run.channel.out.emplace(run.m.devices().open_output(run.settings.output_device, run.m.drives()));
  });
  if (!opened) run.print_allowed = false;
  return opened;
}

}  // namespace

void send(PrintRun& run, const Bytes& bytes) {
  if (auto key = run.m.poll_key(); key && key->ch == kEsc) run.print_allowed = false;
  if (!run.print_allowed) return;
  if (bytes.empty() || (bytes.size() == 1 && bytes[0] == '\0')) return;
  if (!run.channel.is_open() && !open_channel(run)) return;
  run.channel.out->append(bytes);
  if (run.channel.out->pending() >= kFlushSize) flush_channel(run);
}

// A device error while flushing goes through the error trap: a retry hands
// the device the bytes it has not taken yet, exactly once; a cancel drops
// them with everything after.
void flush_channel(PrintRun& run) {
  if (!run.channel.is_open() || run.channel.out->pending() == 0) return;
  guarded(run, [&] { run.channel.out->flush(); });
}

void close_channel(PrintRun& run) {
  if (!run.channel.is_open()) return;
  guarded(run, [&] { run.channel.out->close(); });
  run.channel.out.reset();
}

}  // namespace bv::print
