/*
 * Turns a start-up failure into its one line of text and puts it out through the calling program's
 * own parts.
 */
#include "common/startup_failure.h"

#include "common/beep.h"
#include "common/startup_texts.h"

namespace bv {

Bytes startup_failure_line(StartupFailure failure, const Bytes& driver_file) {
  return failure == StartupFailure::DriverMissing ? driver_missing_line(driver_file) : Bytes(kIllegalTableTypeText);
}

void show_startup_failure(StartupFailure failure, const Bytes& driver_file, const StartupFailureParts& parts) {
  const Bytes line = startup_failure_line(failure, driver_file);
  parts.show_on_bottom_row(line);
  parts.announce(line);
  // A missing driver stops here, so speaker and wait_for_key are used only for an undefined table
  // type.
  if (failure != StartupFailure::IllegalTableType) return;
  beep_pattern(parts.speaker);
  beep_pattern(parts.speaker);
  parts.wait_for_key();
}

}  // namespace bv
