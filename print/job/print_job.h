#pragma once
// One form: the print job for the driver's printer kind.
#include "print/io/file_access.h"
#include "print/io/output_channel.h"
#include "print/page/job_setup.h"
#include "print/passes/job_progress.h"
#include "print/screen/message_line.h"
#include "print/state/outcome.h"

namespace bv::print {

// Kinds 1, 9, 12 and 13 print on the laser path, 3 and 11 on the character
// path, 4 to 8 on the dot-matrix path; any other kind prints nothing. The
// laser path reads the files of file-inclusion windows through files. The
// job is cut short when the channel stopped printing before its end, its
// last flush included.
JobEnd print_job(const JobSetup& job, OutputChannel& out, MessageLine& messages, JobProgress& progress,
                 FileAccess& files);

// The print step of the run flow: "[ESC] to Abort Printing" and "Printing" on
// the message line, then the print job.
JobEnd print_step(const JobSetup& job, OutputChannel& out, MessageLine& messages, JobProgress& progress,
                  FileAccess& files);

}  // namespace bv::print
