#pragma once
// Output devices and the printer ports.
//
// LPT1-LPT3 (PRN is LPT1), COM1-COM9 and NUL are devices; any other name is a
// disk file relative to the current directory. BV_LPTn and BV_COMn map a port
// to a device path (/dev/usb/lp0), a file, or "|command" (run by /bin/sh with
// the bytes on its standard input, its exit status checked at close). Only
// these variables ever start a command. An unmapped port is a printer that is
// switched off: its status is time-out and writing to it is a device fault.
//
// This is the interface; the real devices are in host/host_devices.h (the
// names and their mapping in host/device_names.h), the test double in
// host/memory_devices.h and the printer output's buffer in
// host/buffered_output.h.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/drives.h"
#include "host/files.h"

namespace host {

// BIOS printer status bits (INT 17h function 2).
namespace lpt {
inline constexpr std::uint8_t kTimeout = 0x01;
inline constexpr std::uint8_t kIoError = 0x08;
inline constexpr std::uint8_t kSelected = 0x10;
inline constexpr std::uint8_t kPaperOut = 0x20;
inline constexpr std::uint8_t kAcknowledge = 0x40;
inline constexpr std::uint8_t kNotBusy = 0x80;
inline constexpr std::uint8_t kReady = kSelected | kNotBusy;
}  // namespace lpt

// An open output target. write() takes what it can and returns the count;
// it throws RuntimeError (24, 25, 27 on devices; disk codes on files).
class OutputTarget {
 public:
  virtual ~OutputTarget() = default;
  virtual std::size_t write(const char* data, std::size_t size) = 0;
  virtual void close() = 0;  // throws when a command ended with a failure
  // True when what was opened is a regular disk file (whatever its name: a
  // port mapped to a file too), whose bytes nobody sees before it is read; a
  // device, a pipe or a command takes them as they are made.
  virtual bool is_regular_file() const { return false; }
  // The descriptor written to, for the bytes a signal that ends the program
  // still writes out; -1 when there is none.
  virtual int descriptor() const { return -1; }
  // The file the target writes (a disk file, or the path a port is mapped
  // to), whatever name led to it; nothing for a command, NUL or memory.
  virtual std::optional<FileId> file() const { return std::nullopt; }
};

struct PortCounts {
  int parallel = 3;
  int serial = 2;
};

// How the program takes part while closing waits for a printer command to
// finish its job: `begins` runs once when the wait has lasted a moment (the
// print program says on its message line that it waits), `give_up` is asked
// every 50 ms from then on; true gives the wait up (Esc) and leaves the
// command to finish on its own.
struct CommandWait {
  std::function<void()> begins;
  std::function<bool()> give_up;
};

class Devices {
 public:
  virtual ~Devices() = default;
  // The program's part in the wait for printer commands, for every later close.
  void set_command_wait(CommandWait wait) { *command_wait_ = std::move(wait); }
  // Opens a device or disk file for binary append. Throws RuntimeError.
  virtual std::unique_ptr<OutputTarget> open_output(const std::string& dos_name, const Drives& drives) = 0;
  // "/bin/sh -c command" with the bytes on its standard input, as for a port
  // mapped to "|command"; `name` is what the failures call it. Throws
  // RuntimeError.
  virtual std::unique_ptr<OutputTarget> open_command(const std::string& command, const std::string& name) = 0;
  // The program argv[0], looked up on PATH and started without a shell, with
  // the bytes on its standard input (a spooler's "lp -d QUEUE"): no byte of
  // an argument is ever read by a shell. Throws RuntimeError.
  virtual std::unique_ptr<OutputTarget> open_program(const std::vector<std::string>& argv, const std::string& name) = 0;
  // What a port ("LPT1", "COM2") is mapped to on this host (the text of
  // BV_LPTn or BV_COMn); nothing when it is not.
  virtual std::optional<std::string> port_mapping(const std::string& port) const = 0;
  // BIOS status byte of printer port 1..3.
  virtual std::uint8_t printer_status(int port) = 0;
  // What the BIOS equipment query reports (BV_PORTS=p,s; default 3,2).
  virtual PortCounts port_counts() const = 0;

 protected:
  std::shared_ptr<CommandWait> command_wait_ = std::make_shared<CommandWait>();
};

}  // namespace host
