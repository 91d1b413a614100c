#pragma once
// What the run was asked to do: the command line's switches and form name,
// FORM.CFG and FORM.VID as read at start-up, and where the program was
// started. Start-up returns it whole; from then on it is const, and what is
// made from it (the output channel, the file access) is made afterwards.
#include "common/bytes.h"
#include "common/data_directory.h"
#include "common/settings.h"

namespace bv::print {

struct Switches {
  bool check_printer = true;         // off with /P
  bool fields_mode = false;          // /DAT, /FI, /DE: the field files are loaded
  bool data_file_mode = false;       // /DAT: one form per record of the data file
  bool no_substitution = false;      // /DE: default values keep their stored date and time texts
  bool write_configuration = false;  // /FO, /FI, /DE: FORM.CFG is rewritten at the end
};

struct RunOptions {
  Switches switches;
  Bytes form_name;  // from the command line, trimmed and upper-cased
  Settings settings;
  bool settings_read = true;  // false when the user cancelled reading FORM.CFG: it is never written over
  ScreenColours colours;      // FORM.VID: the message colours and the exit colours
  StartupDirectory startup;
};

}  // namespace bv::print
