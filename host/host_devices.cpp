/*
 * Turns DOS names, commands and programs into output targets. open_output sorts a name: NUL
 * discards, a port with no mapping yields a target that fails on writing, a mapped port leads to a
 * command or a host path, and any other name is a disk file on the drives. The paths are opened
 * here without blocking, and the descriptor is passed to an fd target together with the stall
 * timeout. The mappings come from options_, which stays unchanged after construction, so a port
 * keeps its meaning for the object's lifetime.
 */
#include "host/host_devices.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/private/access_reason.h"
#include "host/private/command_target.h"
#include "host/private/disk_errors.h"
#include "host/private/dos_names.h"
#include "host/private/fd_target.h"
#include "host/private/printer_status.h"

namespace host {

namespace {

class DiscardTarget : public OutputTarget {
 public:
  // Claims the full size, so a caller sees a complete write and has nothing left to retry.
  std::size_t write(const char*, std::size_t size) override { return size; }
  void close() override {}
};

// A port with nothing behind it behaves like a printer that is switched off:
// DOS opens it, and the first byte fails.
class SwitchedOffTarget : public OutputTarget {
 public:
  explicit SwitchedOffTarget(std::string port) : port_(std::move(port)) {}
  std::size_t write(const char*, std::size_t) override {
    // The size is not looked at, so even an empty write throws. For LPT1 the message and the cause
    // both name BV_LPT1.
    throw RuntimeError(rt::kDeviceFault, port_ + ": no device connected (BV_" + port_ + " is not set)",
                       {FailureCause::Kind::PortNotMapped, 0, port_, "BV_" + port_ + " is not set"});
  }
  void close() override {}

 private:
  std::string port_;
};

// Constructing one changes how the whole process treats SIGPIPE, and destroying it does not change
// that back.
class HostDevices : public Devices {
 public:
  explicit HostDevices(DeviceOptions options) : options_(std::move(options)) {
    // A command or pipe reader that ends must show up as a failed write, not
    // end this program.
    ::signal(SIGPIPE, SIG_IGN);
  }

  std::unique_ptr<OutputTarget> open_output(const std::string& dos_name, const Drives& drives) override {
    auto device = device_name(dos_name);
    if (!device) return open_disk_file(detail::cut_at_zero(dos_name), drives);
    // Tested before the mappings, so an entry for NUL in the table has no effect.
    if (*device == "NUL") return std::make_unique<DiscardTarget>();
    auto it = options_.mapping.find(*device);
    // An empty mapping counts as none, here as in port_mapping and printer_status.
    if (it == options_.mapping.end() || it->second.empty()) return std::make_unique<SwitchedOffTarget>(*device);
    const std::string& mapping = it->second;
    // The bar only marks a command and is cut off: "|lpr" runs lpr, while "/dev/lp0" goes on to be
    // opened as a path.
    if (mapping.starts_with("|"))
      return detail::make_command_target(mapping.substr(1), *device,
                                         {options_.stall_timeout_ms, options_.command_end_timeout_ms}, command_wait_);
    return open_mapped_path(mapping, *device);
  }

  std::unique_ptr<OutputTarget> open_command(const std::string& command, const std::string& name) override {
    return detail::make_command_target(command, name, {options_.stall_timeout_ms, options_.command_end_timeout_ms},
                                       command_wait_);
  }

  std::unique_ptr<OutputTarget> open_program(const std::vector<std::string>& argv, const std::string& name) override {
    // An empty list names no program to start, so it is refused before a target is made.
    if (argv.empty()) throw RuntimeError(rt::kBadFileName, name + ": no program");
    return detail::make_program_target(argv, name, {options_.stall_timeout_ms, options_.command_end_timeout_ms},
                                       command_wait_);
  }

  std::optional<std::string> port_mapping(const std::string& port) const override {
    auto it = options_.mapping.find(port);
    if (it == options_.mapping.end() || it->second.empty()) return std::nullopt;
    return it->second;
  }

  std::uint8_t printer_status(int port) override {
    // Only LPT1 to LPT3 exist here. Other numbers, and ports without a mapping, answer with the
    // timeout status instead of throwing.
    if (port < 1 || port > 3) return lpt::kTimeout;
    auto it = options_.mapping.find("LPT" + std::to_string(port));
    if (it == options_.mapping.end() || it->second.empty()) return lpt::kTimeout;
    return detail::printer_status_of_mapping(it->second);
  }

  PortCounts port_counts() const override { return options_.ports; }

 private:
  std::unique_ptr<OutputTarget> open_mapped_path(const std::string& path, const std::string& port) {
    struct stat st {};
    // Without O_CREAT a missing device node makes open fail; with it, an ordinary file would
    // appear under that name and quietly collect the output. A missing path that is_device_path
    // does not claim is created as a file.
    const bool special = detail::is_device_path(path) || (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode));
    // O_APPEND keeps what a mapped file already holds. O_NONBLOCK makes a named pipe without a
    // reader fail with ENXIO instead of waiting, O_CLOEXEC keeps the descriptor out of programs
    // started later, and O_NOCTTY stops a serial line from becoming the controlling terminal.
    int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (special ? 0 : O_CREAT);
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
      // Saved at once, because building the message may change errno.
      const int err = errno;
      const std::string what = port + " (" + path + ")";
      // These two get a fuller cause: a refused access, or a pipe or device with nothing at the
      // other end. The remaining errors take the common route below.
      if (err == EACCES || err == ENXIO)
        throw RuntimeError(runtime_code_from_errno(err, Target::Device), what + ": " + std::strerror(err),
                           {FailureCause::Kind::System, err, path,
                            err == EACCES ? detail::refused_access_reason(path) : detail::no_reader_reason(path)});
      throw_errno(err, Target::Device, what, path);
    }
    return detail::make_fd_target(fd, port, path, Target::Device, port.starts_with("LPT"), options_.stall_timeout_ms);
  }

  std::unique_ptr<OutputTarget> open_disk_file(const std::string& dos_name, const Drives& drives) {
    if (dos_name.empty()) throw RuntimeError(rt::kBadFileName, "no file name");
    // No path comes back when the name cannot be placed on a drive, which is reported as path not
    // found rather than as a bad name.
    auto path = drives.host_path(dos_name);
    if (!path) throw RuntimeError(rt::kPathNotFound, dos_name + ": invalid drive");
    // An existing file is appended to; non-blocking, so that a named pipe
    // without a reader fails instead of waiting for one.
    int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) detail::throw_open_error(errno, *path);
    detail::refuse_directory(fd, *path);
    return detail::make_fd_target(fd, dos_name, path->string(), Target::Disk, false, options_.stall_timeout_ms);
  }

  DeviceOptions options_;
};

}  // namespace

// The class is local to this source, so callers hold it only through the Devices interface.
std::unique_ptr<Devices> make_host_devices(DeviceOptions options) {
  return std::make_unique<HostDevices>(std::move(options));
}

}  // namespace host
