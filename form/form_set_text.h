#pragma once
// A form file set as one readable text with a section per file, and back.
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "form/source.h"

namespace bv::form {

// The files of one form set, each there or not.
struct FormSetFiles {
  Bytes name;                     // the form's name without ".FRM": "DEMO"
  std::optional<Bytes> form;      // NAME.FRM
  std::optional<Bytes> windows;   // NAME.FRX
  std::optional<Bytes> fields;    // NAME.FRF
  std::optional<Bytes> values;    // NAME.FRD
  std::optional<Bytes> settings;  // NAME.FRC
  std::optional<Bytes> data;      // NAME.DAT

  // The set's file names with their bytes, for the files that are there.
  std::vector<std::pair<Bytes, Bytes>> named_files() const;
  bool empty() const { return named_files().empty(); }
};

// The file names of a form set: NAME.FRM and its companions.
struct FormSetNames {
  Bytes form, windows, fields, values, settings, data;
};
FormSetNames form_set_names(const Bytes& name);

std::string show_form_set(const FormSetFiles& files);
FormSetFiles build_form_set(const Bytes& name, const std::vector<SourceLine>& lines);

}  // namespace bv::form
