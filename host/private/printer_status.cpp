/*
 * Works out a BIOS status byte for a port from the mapping's text, the kind of file behind it or
 * the lines its driver reports. Only a mapping that is neither a command nor a regular file or
 * folder gets opened and asked.
 */
#include "host/private/printer_status.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/devices.h"
#include "host/runtime_error.h"

namespace host::detail {

// The kernel's status value is tested with the lp_line masks, so the build stops if the two sets
// of bits differ.
static_assert(lp_line::kError == LP_PERRORP && lp_line::kSelected == LP_PSELECD && lp_line::kPaperOut == LP_POUTPA &&
              lp_line::kAcknowledge == LP_PACK && lp_line::kNotBusy == LP_PBUSY);

// For example, 0xD8 (error, selected, acknowledge and not busy all high) gives kSelected |
// kNotBusy; 0xF8 adds kPaperOut.
std::uint8_t bios_status_from_lines(int lines) {
  std::uint8_t status = 0;
  if (lines & lp_line::kPaperOut) status |= lpt::kPaperOut;
  if (!(lines & lp_line::kError)) status |= lpt::kIoError;
  if (lines & lp_line::kSelected) status |= lpt::kSelected;
  if (!(lines & lp_line::kAcknowledge)) status |= lpt::kAcknowledge;
  if (lines & lp_line::kNotBusy) status |= lpt::kNotBusy;
  return status;
}

int failed_printer_write_code(int err, std::uint8_t bios_status) {
  return err == EIO && (bios_status & lpt::kPaperOut) ? rt::kOutOfPaper : rt::kDeviceFault;
}

namespace {

constexpr std::uint8_t kNotThere = lpt::kTimeout | lpt::kIoError;

}  // namespace

std::uint8_t printer_status_of_fd(int fd) {
  int lp = 0;
  if (::ioctl(fd, LPGETSTATUS, &lp) == 0) return bios_status_from_lines(lp);
  // A terminal, a pipe or a file keeps no printer status: it always takes bytes.
  if (errno == ENOTTY || errno == EINVAL) return lpt::kReady;
  return kNotThere;
}

bool is_device_path(const std::string& mapping) { return mapping.starts_with("/dev/"); }

std::uint8_t printer_status_of_mapping(const std::string& mapping) {
  if (mapping.starts_with("|")) return lpt::kReady;
  struct stat st {};
  // A missing path outside /dev counts as ready; a missing device does not.
  if (::stat(mapping.c_str(), &st) != 0) return is_device_path(mapping) ? kNotThere : lpt::kReady;  // made at open
  if (S_ISREG(st.st_mode)) return lpt::kReady;
  if (S_ISDIR(st.st_mode)) return kNotThere;
  // O_NONBLOCK keeps a status query from waiting in open, and O_NOCTTY keeps a terminal from
  // becoming the controlling one.
  int fd = ::open(mapping.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return kNotThere;
  std::uint8_t status = printer_status_of_fd(fd);
  ::close(fd);
  return status;
}

}  // namespace host::detail
