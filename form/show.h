#pragma once
// bvform show: the readable text of a form set, a driver or a settings file
// named on the command line.
#include <stdexcept>
#include <string>

namespace bv::form {

// A name that names nothing bvform can show.
struct ShowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// NAME or NAME.FRM is a form set (with its companion files), NAME.DRV a
// driver, a .CFG file the settings, a .VID file the screen colours and a .DAT
// file the records of a data file, as CSV when it can be (form/data_csv.h). Names
// are host paths; a file is found whatever the case of its name. Throws
// ShowError, or host::RuntimeError when a file cannot be read.
std::string show_name(const std::string& name);

}  // namespace bv::form
