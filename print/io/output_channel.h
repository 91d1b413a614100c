#pragma once
// The printer output channel: the single way out to the printer. It opens the
// run's output route at the first byte sent, buffers, and stays open until
// the program ends: one open per run on every printer path, so that a spooler
// gets one job and a command or the drawing one stream for the whole run.
//
// A printer, a pipe, a command or the drawing gets each form as it is made:
// the buffer goes out in blocks of 8 KB and at the end of every form. A
// regular disk file, which nobody reads while it is written, gets its bytes
// in blocks of whole forms: once 128 KiB have gathered at a form's end or
// 100 ms have passed since it last got any (a form larger than 512 KiB goes
// out in part), before every wait for a key and at the end; a signal that
// ends the program writes the whole forms still held. Which of the two it is,
// is what the opened file is, not its name.
#include <chrono>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "common/bytes.h"
#include "common/printer_bytes.h"
#include "host/buffered_output.h"
#include "host/devices.h"
#include "host/drives.h"
#include "host/files.h"
#include "print/io/output_route.h"
#include "print/screen/console.h"
#include "print/screen/error_trap.h"
#include "print/screen/message_line.h"
#include "print/state/outcome.h"

namespace bv::print {

// count blanks (none for a count below 1) without the heap, as the passes
// move the head with them several times a row. Counts come from columns of
// 16-bit numbers.
inline std::string_view blank_run(long count) {
  static const Bytes kBlanks = blanks(32767);
  if (count <= 0) return {};
  if (count > static_cast<long>(kBlanks.size())) throw std::length_error("blank run");
  return std::string_view(kBlanks).substr(0, static_cast<std::size_t>(count));
}

// Strings to send one after another, kept as the bytes that sending each
// appends (the empty ones and the single byte 00h add none) and their count.
struct MergedStrings {
  Bytes bytes;
  int strings = 0;
  void add(std::string_view piece) {
    ++strings;
    if (!piece.empty() && !(piece.size() == 1 && piece[0] == printer_bytes::kNul)) bytes.append(piece);
  }
};

class OutputChannel {
 public:
  // The route is the run's (FORM.CFG's output device unless a long option
  // names another); the console is looked at for Esc at every string sent,
  // and takes the line that says why the output failed.
  OutputChannel(host::Devices& devices, host::Drives& drives, const Console& console, MessageLine& messages,
                ErrorTrap& trap, OutputRoute route)
      : devices_(devices),
        drives_(drives),
        console_(console),
        messages_(messages),
        trap_(trap),
        route_(std::move(route)) {}
  // A device route to the DOS name.
  OutputChannel(host::Devices& devices, host::Drives& drives, const Console& console, MessageLine& messages,
                ErrorTrap& trap, Bytes device)
      : OutputChannel(devices, drives, console, messages, trap, device_route(std::move(device))) {}

  // Polls for Esc (which stops printing), drops empty strings
  // and the single byte 00h, opens the channel at the first byte and appends.
  // Several hundred strings a form: the way through is kept short.
  [[gnu::always_inline]] void send(std::string_view bytes) {
    if (*console_.quiet_looks > 0)
      --*console_.quiet_looks;
    else
      look_for_esc();
    if (!printing_ || bytes.empty() || (bytes.size() == 1 && bytes[0] == printer_bytes::kNul)) return;
    if (!out_) {
      send_first(bytes);
      return;
    }
    out_->append(bytes);
    if (out_->pending() >= flush_at_) flush();
  }
  // The string of count blanks (none for a count below 1), as send(blanks(count)).
  void send_blanks(long count) { send(blank_run(count)); }
  // Whether the next strings' looks for Esc could find no key for certain.
  bool can_merge(int strings) const { return *console_.quiet_looks >= strings; }
  // The strings at once, when none of their looks for Esc could find a key
  // (the machine's quiet looks cover them): the looks are counted off and the
  // bytes appended, which is what sending them one by one does then. False,
  // with nothing done, when a look could find one: the caller sends them one
  // by one.
  bool send_merged(const MergedStrings& merged) {
    if (merged.strings == 0) return true;
    if (!can_merge(merged.strings)) return false;
    *console_.quiet_looks -= merged.strings - 1;
    send(merged.bytes);
    return true;
  }
  // Hands what is buffered to the device, under the error trap: a retry sends
  // exactly the bytes the device has not taken, a cancel drops them.
  void flush();
  // The end of a form: a device gets what is buffered; a disk file's form is
  // whole, and the block goes out when it is due.
  void end_form();
  // Flushes and closes; the next send opens the channel again.
  void close();
  // At the end of the program: whatever is buffered goes to the device
  // without asking the user anything.
  void close_quietly();

  // A file the run reads: a disk file that is this file is refused as the
  // output, or printing would write into what it reads.
  void add_input_file(const host::FileId& file) { inputs_.push_back(file); }
  // Whether the output is this file: the file the open channel writes (a disk
  // file, or the path a port is mapped to), else the disk file the output
  // device names. A file-inclusion window that names it is refused.
  bool writes_to(const host::FileId& file) const;
  // Stops printing after message 403 with the text that says why.
  void refuse(const Bytes& why);

  bool is_open() const { return out_.has_value(); }
  // The print-allowed flag: false once Esc, a refused output file or a
  // cancelled error of the channel's own operations stopped printing. Nothing
  // is sent after that.
  bool printing() const { return printing_; }
  // The error trap's outcome for the operation of the channel that stopped
  // printing; Done when none did (Esc, the refusal, or printing goes on).
  Outcome failure() const { return failure_; }

 private:
  void look_for_esc();
  // The first byte opens the channel.
  void send_first(std::string_view bytes);
  bool open();
  std::optional<host::FileId> named_output_file() const;
  bool is_an_input_file() const;
  // Printing stops after an operation that did not complete.
  void stop_after(Outcome outcome);
  // The operation under the error trap; a failure's cause is said on
  // standard error once, with where the output was named.
  Outcome guarded(const std::function<void()>& op);

  host::Devices& devices_;
  host::Drives& drives_;
  const Console& console_;
  MessageLine& messages_;
  ErrorTrap& trap_;
  const OutputRoute route_;
  std::string last_report_;
  bool printing_ = true;
  Outcome failure_ = Outcome::Done;
  std::size_t flush_at_ = 0;  // the block size of the device opened
  std::chrono::steady_clock::time_point last_write_{};
  std::optional<host::BufferedOutput> out_;
  std::vector<host::FileId> inputs_;
};

}  // namespace bv::print
