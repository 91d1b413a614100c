#pragma once
// The run's three flags. The run flow and the loaders set them; the error
// trap clears them when the user cancels an error; every step that may stop
// reads them.
namespace bv::print {

struct RunStatus {
  bool abort = false;           // a load error: nothing is printed
  bool print_allowed = true;    // cleared by Esc while printing and by a cancelled printer error
  bool loading_allowed = true;  // set by each loader, cleared by a cancelled file error
};

}  // namespace bv::print
