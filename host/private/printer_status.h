#pragma once
// The BIOS printer status (INT 17h) of the host's printer ports. The status
// lines of a port as Linux reports them (LPGETSTATUS on a parallel port or a
// USB printer: the port's status register) become the BIOS status byte by pure
// functions of the bits, so that every line's polarity is tested without a
// printer.
#include <cstdint>
#include <string>

namespace host::detail {

namespace lp_line {
inline constexpr int kError = 0x08;        // nFault: low while the printer reports an error
inline constexpr int kSelected = 0x10;     // high while the printer is on line
inline constexpr int kPaperOut = 0x20;     // high while the paper is out
inline constexpr int kAcknowledge = 0x40;  // nAck: low while the printer acknowledges a byte
inline constexpr int kNotBusy = 0x80;      // the busy line, which the port inverts: high while not busy
}  // namespace lp_line

// Paper out and selected as they are; error and acknowledge, active low,
// inverted as the BIOS inverted them; the busy line the port inverted already
// as "not busy".
std::uint8_t bios_status_from_lines(int lines);

// The run-time error of a write that a printer refused: an I/O error while
// the port reports paper out is out of paper (27), anything else a device
// fault (25).
int failed_printer_write_code(int err, std::uint8_t bios_status);

// The BIOS status byte of an open printer device (ready for a target that
// keeps no printer status).
std::uint8_t printer_status_of_fd(int fd);
// A path below /dev names a device: it is never made as a file, so that a
// printer that is unplugged does not turn into a file in /dev.
bool is_device_path(const std::string& mapping);

// The BIOS status byte of a port mapped to this target.
std::uint8_t printer_status_of_mapping(const std::string& mapping);

}  // namespace host::detail
