#pragma once
// The one failure that host file and device operations raise. It carries the
// run-time error code of the DOS run time, so that the print program's error
// trap can decide between retrying, continuing and ending.
#include <stdexcept>
#include <string>
#include <utility>

namespace host {

// Run-time error codes as the DOS run time numbered them.
namespace rt {
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kBadFileMode = 54;
inline constexpr int kFileNotFound = 53;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadRecordNumber = 63;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskMediaError = 72;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace rt

// What the host saw beside the run-time code, for a program that says why
// an output or a file failed in the system's words: the error number of the
// call that failed, what it was done to, and the reason as the host puts it
// (strerror's text, or how a printer command ended with the last line it
// wrote on standard error).
struct FailureCause {
  enum class Kind {
    None,           // nothing more is known than the code
    System,         // a system call failed: error_number says which way
    PortNotMapped,  // a port with nothing behind it (no BV_LPTn or BV_COMn)
    Stalled,        // the target took no byte within the time-out
    CommandEnded,   // a printer command ended with a failure, or stopped reading
  };
  Kind kind = Kind::None;
  int error_number = 0;
  std::string subject;  // the host path, the port or the command
  std::string reason;
};

class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(int code, const std::string& what = {})
      : std::runtime_error(what.empty() ? "run-time error " + std::to_string(code) : what), code_(code) {}
  RuntimeError(int code, const std::string& what, FailureCause cause) : RuntimeError(code, what) {
    cause_ = std::move(cause);
  }
  int code() const { return code_; }
  const FailureCause& cause() const { return cause_; }

 private:
  int code_;
  FailureCause cause_;
};

// Which kind of target failed: a disk file maps errno to disk errors, a device
// (printer port, serial port, command) to device errors.
enum class Target { Disk, Device };

// The run-time error code for a host errno value.
int runtime_code_from_errno(int err, Target target);

// Throws the code for err with the cause: what failed (subject) and
// strerror's reason.
[[noreturn]] void throw_errno(int err, Target target, const std::string& what);
[[noreturn]] void throw_errno(int err, Target target, const std::string& what, const std::string& subject);

}  // namespace host
