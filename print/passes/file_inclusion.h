#pragma once
// File-inclusion windows on laser printers: a text window whose text begins
// with 08h names a file whose bytes go to the printer unchanged at the
// window's position. The file is only ever read.
#include <optional>

#include "print/io/file_access.h"
#include "print/io/output_channel.h"
#include "print/page/job_setup.h"
#include "print/page/strip.h"
#include "print/state/outcome.h"

namespace bv::print {

// The three positioning sequences, then the named file from the data
// directory in 512-byte blocks: the end of its reading. Message 401 and
// nothing (no reading began) when the data directory cannot be made current;
// message 405 and FileMissing when the file is missing (or is no regular
// file).
std::optional<LoadEnd> include_file_window(const JobSetup& job, const Window& window, const Strip& strip,
                                           OutputChannel& out, FileAccess& files);

}  // namespace bv::print
