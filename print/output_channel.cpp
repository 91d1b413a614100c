#include "print/output_channel.h"

#include "print/error_trap.h"

namespace bv::print {

namespace {

// Output is handed to the device in blocks of this size; smaller amounts wait
// for the next block, a wait for a key, or the end of the job.
constexpr std::size_t kFlushSize = 8192;

bool open_channel(PrintRun& run) {
  return guarded(run, [&] {
    run.channel.out.emplace(run.m.devices().open_output(run.settings.output_device, run.m.drives()));
  });
}

}  // namespace

void send(PrintRun& run, const Bytes& bytes) {
  if (auto key = run.m.poll_key(); key && key->ch == 27) run.print_allowed = false;
  if (!run.print_allowed) return;
  if (bytes.empty() || bytes == Bytes(1, '\0')) return;
  if (!run.channel.is_open() && !open_channel(run)) return;
  if (!run.print_allowed) return;
  run.channel.out->append(bytes);
  if (run.channel.out->pending() >= kFlushSize) flush_channel(run);
}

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
