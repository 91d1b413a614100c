#include "print/character_path.h"
#include "print/dot_matrix_path.h"
#include "print/laser_path.h"
#include "print/output_channel.h"
#include "print/steps.h"

namespace bv::print {

void print_job(PrintRun& run) {
  switch (run.driver.printer_kind()) {
    case 1:
    case 9:
    case 12:
    case 13: laser_job(run); break;
    case 3:
    case 11: character_job(run); break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: dot_matrix_job(run); break;
    default: break;  // a kind the print program does not know prints nothing
  }
  // The form is on its way once the job ends, whatever comes next.
  flush_channel(run);
}

}  // namespace bv::print
