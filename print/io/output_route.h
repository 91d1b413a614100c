#pragma once
// Where the run's printer bytes go, and where that was named: FORM.CFG's
// output device (a port, NUL or a disk file), the one --output names (the
// same, or "|command"), a spooler's queue (--printer: one job per run
// through "lp", started without a shell), or the renderer's drawing of the
// stream (--pdf, --png). Made once the driver is loaded, since the queue's
// job and the drawing take the driver's printer language.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/driver.h"
#include "host/devices.h"
#include "host/drives.h"
#include "host/files.h"
#include "host/runtime_error.h"
#include "print/state/run_options.h"
#include "render/command_line.h"

namespace bv::print {

struct OutputRoute {
  enum class Kind {
    Device,   // a port, NUL or a disk file, by its DOS name
    Command,  // "|command" of --output, run by /bin/sh (as BV_LPTn's)
    Spooler,  // lp -d QUEUE, without a shell
    Drawing,  // the renderer's PDF and PNG pages
  };
  Kind kind = Kind::Device;
  Bytes device;                      // Device: the DOS name; Command: the command without its "|"
  std::string origin;                // where it was named, for the messages
  std::vector<std::string> program;  // Spooler: lp's words
  render::RenderOptions drawing;     // Drawing
  Bytes shown;                       // what the configuration box shows as the device

  bool is_device() const { return kind == Kind::Device; }
};

// The printer language the renderer and the forms queue take for a printer
// kind: PCL for the laser kinds, ESC/P for the dot-matrix kinds with the
// model the kind implies (24 pins for kinds 5 and 7, the IBM Proprinter's
// spacing for 8), plain text for the character kinds.
render::PrinterChoice printer_language(PrinterKind kind);

// A route to a port, NUL or a disk file by its DOS name, as FORM.CFG names it.
OutputRoute device_route(Bytes device);

// The route of the run; `form_file` titles a spooler's job.
OutputRoute output_route(const RunOptions& options, PrinterKind kind, const Bytes& form_file);

// Opens the route's target. Throws RuntimeError. `say` takes what the
// drawing has to say once it is done.
std::unique_ptr<host::OutputTarget> open_route(const OutputRoute& route, host::Devices& devices, host::Drives& drives,
                                               const std::function<void(const std::string&)>& say);

// The line for standard error that says why the route's output failed, in
// the host's words and with where the output was named; empty when the host
// knows no more than the run-time code.
std::string output_failure_line(const OutputRoute& route, const host::RuntimeError& error);

// The output file of the route that is one of `inputs` (device and inode),
// by its name; nothing when none is. A disk file of a device route, or the
// PDF or a PNG page of a drawing.
std::optional<std::string> route_naming_input(const OutputRoute& route, const host::Drives& drives,
                                              const std::vector<host::FileId>& inputs);

}  // namespace bv::print
