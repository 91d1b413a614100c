#pragma once
// The form loader: the form file set from the data directory into the form
// model. Every file operation runs through the error trap; once the user
// cancels a file error, the remaining records of the form are skipped (the
// text-window file excepted, which is always read in full).
#include "common/form_model.h"
#include "host/clock.h"
#include "print/io/file_access.h"
#include "print/screen/message_line.h"
#include "print/state/outcome.h"
#include "print/state/page_setup.h"
#include "print/state/run_options.h"

namespace bv::print {

struct LoadedForm {
  FormModel model;
  FormSettings settings;  // what the form-settings file (.FRC) gives
};

// form_file is the form's file name (NAME.FRM, or a plain-text form). The
// form as far as it was read, and how the load ended: a missing required
// file is FileMissing after message 402 (the rest is still read), a cancelled
// file error Cancelled, a data directory that cannot be made current
// NoDataDirectory (nothing is read), a missing form file outside fields mode
// FormFileMissing after its message. The message line shows "Loading"; the
// clock gives the default values' dates and times.
Loaded<LoadedForm> load_form(FileAccess& files, MessageLine& messages, const host::Clock& clock,
                             const Switches& switches, const Bytes& form_file);

}  // namespace bv::print
