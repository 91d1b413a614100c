#include "print/io/output_channel.h"

#include <algorithm>

#include "common/form_model.h"
#include "common/printer_bytes.h"
#include "host/device_names.h"
#include "host/key.h"
#include "host/runtime_error.h"

namespace bv::print {

namespace {

// A device's output is handed to it in blocks of this size; smaller amounts
// wait for the next block, a wait for a key, the end of the form or the end of
// the program.
constexpr std::size_t kDeviceBlock = 8192;
// A regular file's forms go out once this much has gathered at a form's end,
constexpr std::size_t kFileBlock = 128 * 1024;
// or when its last bytes went out this long ago,
constexpr auto kFileHoldAtMost = std::chrono::milliseconds(100);
// and a form this large goes out in part.
constexpr std::size_t kFileHeldMost = 512 * 1024;

}  // namespace

std::optional<host::FileId> OutputChannel::named_output_file() const {
  if (!route_.is_device() || host::device_name(until_nul(route_.device))) return std::nullopt;
  const std::optional<std::filesystem::path> path = drives_.host_path(until_nul(route_.device));
  return path ? host::file_id(*path) : std::nullopt;
}

bool OutputChannel::is_an_input_file() const { return route_naming_input(route_, drives_, inputs_).has_value(); }

Outcome OutputChannel::guarded(const std::function<void()>& op) {
  return trap_.guarded([&] {
    try {
      op();
    } catch (const host::RuntimeError& error) {
      const std::string line = output_failure_line(route_, error);
      if (!line.empty() && line != last_report_) console_.report(line);
      last_report_ = line;
      throw;
    }
  });
}

bool OutputChannel::writes_to(const host::FileId& file) const {
  return (out_ ? out_->file() : named_output_file()) == file;
}

void OutputChannel::refuse(const Bytes& why) {
  messages_.show_and_wait(fixed::Message::BadFileName, why);
  printing_ = false;
}

// A channel that cannot be opened and whose error the user cancelled leaves
// nothing to print to: printing stops as after a cancelled printer error,
// rather than asking again at every string. An output file that the run
// reads is refused the same way, after its message.
bool OutputChannel::open() {
  if (is_an_input_file()) {
    const Bytes name = route_naming_input(route_, drives_, inputs_).value_or(route_.device);
    console_.report("bvprint: " + name + " (" + route_.origin + ") is a file this run reads: give another output");
    refuse(fixed::output_is_input(route_.is_device() ? route_.device : name));
    return false;
  }
  const Outcome opened = guarded([&] {
    out_.emplace(open_route(route_, devices_, drives_, [this](const std::string& line) { console_.report(line); }));
  });
  if (opened != Outcome::Done) {
    stop_after(opened);
    return false;
  }
  flush_at_ = out_->holds_back() ? kFileHeldMost : kDeviceBlock;
  last_write_ = std::chrono::steady_clock::now();
  return true;
}

void OutputChannel::stop_after(Outcome outcome) {
  printing_ = false;
  if (failure_ == Outcome::Done) failure_ = outcome;
}

void OutputChannel::look_for_esc() {
  if (auto key = console_.poll_key(); key && key->ch == host::key::kEsc) printing_ = false;
}

void OutputChannel::send_first(std::string_view bytes) {
  if (!open()) return;
  out_->append(bytes);
  if (out_->pending() >= flush_at_) flush();
}

// A form cut short (Esc, a cancelled error) is no whole form: what was sent
// of it goes out as it would to a printer.
void OutputChannel::end_form() {
  if (!out_) return;
  if (out_->holds_back() && printing_) {
    out_->mark_whole();
    if (out_->pending() < kFileBlock && std::chrono::steady_clock::now() - last_write_ < kFileHoldAtMost) return;
  }
  flush();
}

// Once the user cancelled a printer error nothing more goes to the printer,
// the bytes that failed included. A cancelled disk error on an output file
// (a media error, say) stops printing the same way: the bytes it kept would
// otherwise reach the file later, after a gap, and the run would count as
// printed.
void OutputChannel::flush() {
  if (!out_ || out_->pending() == 0) return;
  if (const Outcome flushed = guarded([&] { out_->flush(); }); flushed != Outcome::Done) {
    stop_after(flushed);
    out_->discard();
  }
  if (out_->holds_back()) last_write_ = std::chrono::steady_clock::now();
}

void OutputChannel::close() {
  if (!out_) return;
  if (const Outcome closed = guarded([&] { out_->close(); }); closed != Outcome::Done) stop_after(closed);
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
