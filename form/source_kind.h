#pragma once
// The four kinds of file bvform shows and builds, and the first line of a
// source that names the kind and the file: "form set DEMO", "driver FX.DRV",
// "settings FORM.CFG", "colours FORM.VID".
#include <optional>
#include <string>

#include "common/bytes.h"

namespace bv::form {

enum class SourceKind { FormSet, Driver, Settings, Colours };

// By the file's name: *.DRV a driver, *.CFG the settings, *.VID the colours,
// anything else a form set (any case).
SourceKind kind_of_file(const Bytes& name);
const char* keyword(SourceKind kind);

struct SourceHead {
  SourceKind kind;
  Bytes name;
};
// The head line's kind and name, or nothing when the line is no head line.
std::optional<SourceHead> source_head(const std::string& line);

}  // namespace bv::form
