#pragma once
// The dot-matrix path (printer kinds 4 to 8): the character path's rows with
// the box graphics printed as bit images.
#include "print/io/output_channel.h"
#include "print/page/job_setup.h"
#include "print/passes/job_progress.h"
#include "print/screen/message_line.h"
#include "print/state/outcome.h"

namespace bv::print {

Printed dot_matrix_job(const JobSetup& job, OutputChannel& out, MessageLine& messages, JobProgress& progress);

}  // namespace bv::print
