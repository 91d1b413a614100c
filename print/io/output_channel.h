#pragma once
// The printer output channel: the single way out to the printer. It opens the
// run's output route at the first byte sent, buffers, and stays open until
// the program ends: one open per run on every printer path, so that a spooler
// gets one job and a command or the drawing one stream for the whole run.
#include <optional>
#include <utility>
#include <vector>

#include "common/bytes.h"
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
  void send(const Bytes& bytes);
  // Hands what is buffered to the device, under the error trap: a retry sends
  // exactly the bytes the device has not taken, a cancel drops them.
  void flush();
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
  std::optional<host::BufferedOutput> out_;
  std::vector<host::FileId> inputs_;
};

}  // namespace bv::print
