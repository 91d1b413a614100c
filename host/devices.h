#pragma once
// Output devices and the printer ports.
//
// LPT1-LPT3 (PRN is LPT1), COM1-COM9 and NUL are devices; any other name is a
// disk file relative to the current directory. BV_LPTn and BV_COMn map a port
// to a device path (/dev/usb/lp0), a file, or "|command" (run by /bin/sh with
// the bytes on its standard input, its exit status checked at close). Only
// these variables ever start a command. An unmapped port is a printer that is
// switched off: its status is time-out and writing to it is a device fault.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/drives.h"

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
  // BIOS status byte of printer port 1..3.
  virtual std::uint8_t printer_status(int port) = 0;
  // What the BIOS equipment query reports (BV_PORTS=p,s; default 3,2).
  virtual PortCounts port_counts() const = 0;

 protected:
  std::shared_ptr<CommandWait> command_wait_ = std::make_shared<CommandWait>();
};

// Device names: "LPT1", "lpt2:", "PRN", "COM3", "NUL"; empty for a disk file.
std::optional<std::string> device_name(const std::string& dos_name);

struct DeviceOptions {
  std::map<std::string, std::string> mapping;  // "LPT1" -> "/dev/usb/lp0", "|lp", a file
  PortCounts ports;
  int stall_timeout_ms = 5000;  // a target that takes no byte this long is a device fault
  // A printer command that has not finished its job this long after its
  // input ended is stopped and reported (BV_COMMAND_TIMEOUT_MS).
  int command_end_timeout_ms = 60000;
};
DeviceOptions device_options_from_environment();
std::unique_ptr<Devices> make_host_devices(DeviceOptions options);

// Output buffering with exact retry: append never fails; flush writes what it
// can and throws on a fault with the unsent bytes kept, so calling flush again
// sends them once more, nothing lost and nothing doubled.
class BufferedOutput {
 public:
  explicit BufferedOutput(std::unique_ptr<OutputTarget> target) : target_(std::move(target)) {}
  void append(const std::string& bytes) { pending_ += bytes; }
  std::size_t pending() const { return pending_.size(); }
  void flush();
  void discard() { pending_.clear(); }
  void close();  // flush, then close the target; throws

 private:
  std::unique_ptr<OutputTarget> target_;
  std::string pending_;
};

// Test double: captures every byte per device or file name and fails on
// request.
class MemoryDevices : public Devices {
 public:
  struct Port {
    std::string bytes;                    // everything accepted so far
    std::deque<int> write_failures;       // codes thrown by the next writes, one each
    std::size_t accept_limit = SIZE_MAX;  // bytes one write accepts
    int opens = 0;
    int closes = 0;
    // A close that waits like a slow printer command: the wait begins, and
    // it is asked this many times whether to give up.
    int command_end_polls = 0;
    bool wait_given_up = false;
  };
  std::unique_ptr<OutputTarget> open_output(const std::string& dos_name, const Drives& drives) override;
  std::uint8_t printer_status(int port) override;
  PortCounts port_counts() const override { return ports; }

  Port& port(const std::string& name) { return ports_by_name[name]; }
  std::map<std::string, Port> ports_by_name;              // keyed by the upper-case device or file name
  std::map<int, std::deque<std::uint8_t>> status_script;  // statuses returned in turn, then ready
  std::deque<int> open_failures;                          // codes thrown by the next opens
  PortCounts ports;
};

}  // namespace host
