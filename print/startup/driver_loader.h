#pragma once
// Start-up initialisation: the character tables and the printer driver named
// in FORM.CFG, loaded once before the form.
#include <optional>

#include "common/data_directory.h"
#include "common/startup_failure.h"
#include "host/drives.h"
#include "host/speaker.h"
#include "print/screen/console.h"
#include "print/screen/error_trap.h"
#include "print/screen/message_line.h"
#include "print/state/loaded_driver.h"
#include "print/state/outcome.h"

namespace bv::print {

// What the driver loader uses: the drives it reads from, the error trap around
// the read, and the message line, the speaker and the console for its two
// start-up failures.
struct DriverLoading {
  host::Drives& drives;
  ErrorTrap& trap;
  MessageLine& messages;
  host::Speaker& speaker;
  const Console& console;
};

// "Initializing..." on the message line, then the driver file read under the
// error trap: the driver with its tables, or why there is none, once it was
// shown (show_startup_failure). Either failure ends the program; after a
// missing driver the start-up directory is current again.
Result<LoadedDriver, StartupFailure> load_driver(const Bytes& driver_file, const StartupDirectory& startup,
                                                 const DriverLoading& parts);

// The character tables and glyphs for a driver: the filters, the box and
// national tables it selects, its literal-print prefix, and for character
// printers every bullet printed as code 9. Nothing for an undefined national
// table type.
std::optional<LoadedDriver> prepare_driver(const Driver& driver);

}  // namespace bv::print
