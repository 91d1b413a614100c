#pragma once
// The printer output channel: the single way out to the printer. It opens the
// output device at the first byte sent, buffers, and stays open until the
// program ends (the dot-matrix job reopens it for every form).
#include <optional>
#include <utility>
#include <vector>

#include "common/bytes.h"
#include "host/buffered_output.h"
#include "host/devices.h"
#include "host/drives.h"
#include "host/files.h"
#include "print/screen/console.h"
#include "print/screen/error_trap.h"
#include "print/screen/message_line.h"
#include "print/state/outcome.h"

namespace bv::print {

class OutputChannel {
 public:
  // The device is the run's output device (FORM.CFG's); the console is
  // looked at for Esc at every string sent.
  OutputChannel(host::Devices& devices, host::Drives& drives, const Console& console, MessageLine& messages,
                ErrorTrap& trap, Bytes device)
      : devices_(devices),
        drives_(drives),
        console_(console),
        messages_(messages),
        trap_(trap),
        device_(std::move(device)) {}

  // Polls for Esc (which stops printing), drops empty strings
  // and the single byte 00h, opens the channel at the first byte and appends.
  void send(const Bytes& bytes);
  // Hands what is buffered to the device, under the error trap: a retry sends
  // exactly the bytes the device has not taken, a cancel drops them.
  void flush();
  // Flushes and closes; the next send opens the channel again.
  void close();
  // Each dot-matrix form goes out on a freshly opened port; a disk file,
  // opened for appending, would take the same bytes without the reopening,
  // so it is only flushed.
  void reopen_for_next_form();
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
  bool open();
  std::optional<host::FileId> named_output_file() const;
  bool is_an_input_file() const;
  // Printing stops after an operation that did not complete.
  void stop_after(Outcome outcome);

  host::Devices& devices_;
  host::Drives& drives_;
  const Console& console_;
  MessageLine& messages_;
  ErrorTrap& trap_;
  const Bytes device_;
  bool printing_ = true;
  Outcome failure_ = Outcome::Done;
  std::optional<host::BufferedOutput> out_;
  std::vector<host::FileId> inputs_;
};

}  // namespace bv::print
