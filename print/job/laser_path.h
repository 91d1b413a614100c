#pragma once
// The laser path (printer kinds 1, 9, 12 and 13): absolute positioning.
#include "print/io/file_access.h"
#include "print/page/job_setup.h"
#include "print/io/output_channel.h"
#include "print/screen/message_line.h"

namespace bv::print {

void laser_job(const JobSetup& job, OutputChannel& out, MessageLine& messages, FileAccess& files);

}  // namespace bv::print
