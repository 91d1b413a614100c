#pragma once
// How the print program and the preview end when start-up initialisation
// cannot go on: the printer driver named in FORM.CFG is not there, or its
// national table type is undefined. The texts are those of startup_texts.h;
// where each program shows its bottom row, how it waits for a key and how it
// ends are its own, so they come in as parts.
#include <functional>

#include "common/bytes.h"
#include "host/speaker.h"

namespace bv {

enum class StartupFailure { DriverMissing, IllegalTableType };

// What a failed start-up reaches: the program's bottom row (the line goes to
// column 1, in the program's own colours, the program clearing what it
// needs), the line kept for the user's terminal and standard error (the
// machine's announce), the speaker, and the program's wait for a key.
struct StartupFailureParts {
  std::function<void(const Bytes& line)> show_on_bottom_row;
  std::function<void(const Bytes& line)> announce;
  host::Speaker& speaker;
  std::function<void()> wait_for_key;
};

// The [305] line for a missing driver file, "Illegal translation table type."
// for an undefined table type.
Bytes startup_failure_line(StartupFailure failure, const Bytes& driver_file);

// The line on the bottom row, then announced; an undefined table type then
// sounds the beep pattern twice and waits for a key. The caller ends the run
// with exit status 1.
void show_startup_failure(StartupFailure failure, const Bytes& driver_file, const StartupFailureParts& parts);

}  // namespace bv
