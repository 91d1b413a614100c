/*
 * Records each opened device, file, command or program as a port in one map and gives out targets
 * that write straight into that port. The bytes and counts therefore outlive the target, and a
 * test can read them after the close. A target holds a bare pointer into the map, so the
 * MemoryDevices must outlive it. Scripted failures are taken from the front, one per failing call.
 */
#include "host/memory_devices.h"

#include <algorithm>

#include "host/device_names.h"
#include "host/private/dos_names.h"
#include "host/runtime_error.h"

namespace host {

namespace {

int pop_front(std::deque<int>& codes) {
  int code = codes.front();
  codes.pop_front();
  return code;
}

class MemoryTarget : public OutputTarget {
 public:
  MemoryTarget(MemoryDevices::Port& port, std::shared_ptr<const CommandWait> wait)
      : port_(&port), wait_(std::move(wait)) {}
  std::size_t write(const char* data, std::size_t size) override {
    // A scripted failure is thrown before any byte is kept. Otherwise the write may be short: with
    // accept_limit 4, ten bytes return 4 and just the first four are stored.
    if (!port_->write_failures.empty()) throw RuntimeError(pop_front(port_->write_failures));
    std::size_t n = std::min(size, port_->accept_limit);
    port_->bytes.append(data, n);
    return n;
  }
  void close() override {
    ++port_->closes;
    if (port_->command_end_polls <= 0) return;
    if (wait_->begins) wait_->begins();
    // With command_end_polls 3 and give_up true at the second question, the loop ends after two.
    // wait_given_up stays set, so a later close of this port asks nothing unless it is reset.
    for (int i = 0; i < port_->command_end_polls && !port_->wait_given_up; ++i)
      port_->wait_given_up = wait_->give_up && wait_->give_up();
  }

 private:
  MemoryDevices::Port* port_;  // the map keeps its elements in place
  std::shared_ptr<const CommandWait> wait_;
};

}  // namespace

std::unique_ptr<OutputTarget> MemoryDevices::open_output(const std::string& dos_name, const Drives&) {
  if (!open_failures.empty()) throw RuntimeError(pop_front(open_failures));
  const std::string key = device_name(dos_name).value_or(detail::ascii_upper(detail::cut_at_zero(dos_name)));
  Port& p = ports_by_name[key];
  ++p.opens;
  return std::make_unique<MemoryTarget>(p, command_wait_);
}

std::unique_ptr<OutputTarget> MemoryDevices::open_command(const std::string& command, const std::string&) {
  if (!open_failures.empty()) throw RuntimeError(pop_front(open_failures));
  Port& p = ports_by_name["|" + command];
  ++p.opens;
  return std::make_unique<MemoryTarget>(p, command_wait_);
}

std::unique_ptr<OutputTarget> MemoryDevices::open_program(const std::vector<std::string>& argv, const std::string&) {
  if (!open_failures.empty()) throw RuntimeError(pop_front(open_failures));
  std::string key;
  for (const std::string& word : argv) key += (key.empty() ? "" : " ") + word;
  Port& p = ports_by_name[key];
  ++p.opens;
  return std::make_unique<MemoryTarget>(p, command_wait_);
}

std::optional<std::string> MemoryDevices::port_mapping(const std::string& port) const {
  auto it = mappings.find(port);
  return it == mappings.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::uint8_t MemoryDevices::printer_status(int port) {
  auto it = status_script.find(port);
  // A used-up script counts like none: its last status is not repeated.
  if (it == status_script.end() || it->second.empty()) return lpt::kReady;
  std::uint8_t status = it->second.front();
  it->second.pop_front();
  return status;
}

}  // namespace host
