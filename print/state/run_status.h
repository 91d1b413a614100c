#pragma once
// The run's status, the flags the system describes, kept by the run flow
// alone from what its steps return: the abort flag, and the loading-allowed
// flag as "the current load was cancelled" (each load starts it afresh). The
// print-allowed flag is the output channel's own (OutputChannel::printing):
// Esc and a cancelled error of the channel clear it, and every step asks the
// channel.
#include "print/state/outcome.h"

namespace bv::print {

struct RunStatus {
  bool abort = false;              // a load error: nothing is printed
  bool loading_cancelled = false;  // the user cancelled a file error of the current load

  // A load's end: a missing file or data directory aborts the run, a cancel
  // is noted.
  void take(LoadEnd end) {
    if (end == LoadEnd::Cancelled) loading_cancelled = true;
    if (end == LoadEnd::FileMissing || end == LoadEnd::NoDataDirectory || end == LoadEnd::FormFileMissing) abort = true;
  }
};

}  // namespace bv::print
