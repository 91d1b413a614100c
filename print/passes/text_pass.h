#pragma once
// The text pass of the character and dot-matrix paths: every text run of a
// strip's row, each printed from the left margin after blanks that move the
// head to its column, so that runs, windows and graphics overprint one
// another on the same line.
#include <string_view>

#include "common/driver.h"
#include "common/form_codes.h"
#include "print/io/output_channel.h"
#include "print/page/job_setup.h"
#include "print/page/strip.h"
#include "print/passes/job_progress.h"

namespace bv::print {

void text_pass(const JobSetup& job, int row, const Strip& strip, PrintPath path, OutputChannel& out,
               JobProgress& progress);

// The attribute's start and end sequences: pair a, or pairs 11 and 1 for
// marker 15, each sent (or given to send).
void attribute_on(const Driver& driver, int attribute, OutputChannel& out);
void attribute_off(const Driver& driver, int attribute, OutputChannel& out);
template <class Send>
void attribute_on(const Driver& driver, int attribute, Send&& send) {
  if (attribute == kSecondAttributeMarker) {
    send(driver.pair_start(ControlPair::SecondAttribute));
    send(driver.pair_start(ControlPair::Attribute1));
  } else {
    send(driver.pair_start(attribute_pair(attribute)));
  }
}
template <class Send>
void attribute_off(const Driver& driver, int attribute, Send&& send) {
  if (attribute == kSecondAttributeMarker) {
    send(driver.pair_end(ControlPair::SecondAttribute));
    send(driver.pair_end(ControlPair::Attribute1));
  } else {
    send(driver.pair_end(attribute_pair(attribute)));
  }
}

}  // namespace bv::print
