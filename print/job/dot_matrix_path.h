#pragma once
// The dot-matrix path (printer kinds 4 to 8): the character path's rows with
// the box graphics printed as bit images.
#include "print/page/job_setup.h"
#include "print/io/output_channel.h"
#include "print/screen/message_line.h"
#include "print/passes/pass_progress.h"

namespace bv::print {

void dot_matrix_job(const JobSetup& job, OutputChannel& out, MessageLine& messages, PassProgress& progress);

}  // namespace bv::print
