#pragma once
// Data fields on laser printers: once per strip, before its rows, every field
// of the strip is placed line by line at absolute positions, or (a marked
// field) the driver's mark string is printed in its place.
#include <string_view>

#include "print/io/output_channel.h"
#include "print/page/job_setup.h"
#include "print/page/strip.h"
#include "print/screen/message_line.h"

namespace bv::print {

void laser_field_pass(const JobSetup& job, const Strip& strip, OutputChannel& out, MessageLine& messages);

// The next line of a laser field of width w from the value's remaining bytes:
// all of them when they fit, else up to and with the last break byte within
// the width, else the first w bytes. The line's bytes leave the remainder.
std::string_view take_field_line(std::string_view& remaining, long width);

}  // namespace bv::print
