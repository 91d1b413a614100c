#pragma once
// The kinds of file bvform shows and builds, and the first line of a source
// that names the kind and the file: "form set DEMO", "driver FX.DRV",
// "settings FORM.CFG", "colours FORM.VID", "data file DEMO.DAT" (a data file
// that is not shown as CSV, form/data_csv.h).
#include <optional>
#include <string>

#include "common/bytes.h"

namespace bv::form {

enum class SourceKind { FormSet, Driver, Settings, Colours, Data };

// By the file's name: *.DRV a driver, *.CFG the settings, *.VID the colours,
// *.DAT a data file, anything else a form set (any case).
SourceKind kind_of_file(const Bytes& name);
const char* keyword(SourceKind kind);

struct SourceHead {
  SourceKind kind;
  Bytes name;
};
// The head line's kind and name, or nothing when the line is no head line.
std::optional<SourceHead> source_head(const std::string& line);

}  // namespace bv::form
