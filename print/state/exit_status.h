#pragma once
// How a run of the print program ended, as its exit status, so that scripts
// and spoolers can tell a complete print from one cut short.
namespace bv::print {

// How a run ended, as its exit status.
enum class ExitStatus : int {
  Printed = 0,  // everything was printed
  Fatal = 1,    // FORM.VID or the driver missing, a missing NAME.FRM, an undefined table type, the unexpected-error box
  NothingPrinted = 2,  // a load error, a driver of no known kind, no copies: nothing was printed
  CutShort = 3,        // Esc, a cancelled printer error or a cancelled read of the data file stopped the printing
};

// The exit status as main returns it.
inline int exit_code(ExitStatus status) { return static_cast<int>(status); }

}  // namespace bv::print
