#include "print/job/print_job.h"

#include "print/job/character_path.h"
#include "print/job/dot_matrix_path.h"
#include "print/job/laser_path.h"

namespace bv::print {

JobEnd print_job(const JobSetup& job, OutputChannel& out, MessageLine& messages, JobProgress& progress,
                 FileAccess& files) {
  JobEnd end;
  switch (job.driver().family()) {
    case PrinterFamily::Laser: end = laser_job(job, out, messages, files, progress.rows); break;
    case PrinterFamily::Character: end.printed = character_job(job, out, messages, progress); break;
    case PrinterFamily::DotMatrix: end.printed = dot_matrix_job(job, out, messages, progress); break;
    case PrinterFamily::None: break;  // a kind the print program does not know prints nothing
  }
  // The form is on its way once the job ends, whatever comes next (a disk
  // file's in the next block).
  out.end_form();
  if (!out.printing()) end.printed = Printed::CutShort;
  return end;
}

JobEnd print_step(const JobSetup& job, OutputChannel& out, MessageLine& messages, JobProgress& progress,
                  FileAccess& files) {
  messages.show_printing_status();
  messages.set_printing_started();
  return print_job(job, out, messages, progress, files);
}

}  // namespace bv::print
