#pragma once
// The readable names bvform writes in notes beside the numbers: control
// pairs, printer kinds, field kinds and flags, and colours (the names of the
// screen roles are common/screen_roles.h).
#include <string>

#include "common/driver.h"
#include "common/form_model.h"

namespace bv::form {

std::string pair_name(ControlPair pair);          // "head move"
std::string kind_description(int printer_kind);   // "dot-matrix, ..."
std::string field_flags_note(int flags);          // "printed, right-aligned"
std::string field_kind_note(const Field& field);  // "date: today's date is put in"
std::string colour_name(int colour);              // "bright white"

}  // namespace bv::form
