#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/private/output_targets.h"

namespace host::detail {

namespace {

// The port's status lines as the BIOS gives them: paper out and selected as
// they are, the error line (active low) as "I/O error" when it is low, and
// the busy line the port already inverts as "not busy".
std::uint8_t bios_status_from_lp(int lp) {
  std::uint8_t status = 0;
  if (lp & LP_POUTPA) status |= lpt::kPaperOut;
  if (!(lp & LP_PERRORP)) status |= lpt::kIoError;
  if (lp & LP_PSELECD) status |= lpt::kSelected;
  if (lp & LP_PBUSY) status |= lpt::kNotBusy;
  return status;
}

constexpr std::uint8_t kNotThere = lpt::kTimeout | lpt::kIoError;

}  // namespace

std::uint8_t printer_status_of_fd(int fd) {
  int lp = 0;
  if (::ioctl(fd, LPGETSTATUS, &lp) == 0) return bios_status_from_lp(lp);
  // A terminal, a pipe or a file keeps no printer status: it always takes bytes.
  if (errno == ENOTTY || errno == EINVAL) return lpt::kReady;
  return kNotThere;
}

bool is_device_path(const std::string& mapping) { return mapping.starts_with("/dev/"); }

std::uint8_t printer_status_of_mapping(const std::string& mapping) {
  if (mapping.starts_with("|")) return lpt::kReady;
  struct stat st {};
  if (::stat(mapping.c_str(), &st) != 0) return is_device_path(mapping) ? kNotThere : lpt::kReady;  // made at open
  if (S_ISREG(st.st_mode)) return lpt::kReady;
  if (S_ISDIR(st.st_mode)) return kNotThere;
  int fd = ::open(mapping.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return kNotThere;
  std::uint8_t status = printer_status_of_fd(fd);
  ::close(fd);
  return status;
}

}  // namespace host::detail
