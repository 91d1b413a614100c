#pragma once
// The soft-font download of printer kind 1: the configured soft-font file
// sent before the first form, so that grid text marked 240 prints in it.
#include "common/settings.h"
#include "print/io/file_access.h"
#include "print/io/output_channel.h"

namespace bv::print {

void download_soft_font(const Settings& settings, bool landscape, FileAccess& files, OutputChannel& out);

}  // namespace bv::print
