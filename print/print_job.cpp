#include "print/character_path.h"
#include "print/dot_matrix_path.h"
#include "print/laser_path.h"
#include "print/output_channel.h"
#include "print/steps.h"

namespace bv::print {

void print_job(PrintRun& run) {
  switch (run.driver.family()) {
    case PrinterFamily::Laser: laser_job(run); break;
    case PrinterFamily::Character: character_job(run); break;
    case PrinterFamily::DotMatrix: dot_matrix_job(run); break;
    case PrinterFamily::None: break;  // a kind the print program does not know prints nothing
  }
  // The form is on its way once the job ends, whatever comes next.
  flush_channel(run);
}

}  // namespace bv::print
