#pragma once
// bvform build: the files a source describes, made in memory first and then
// written together, so that a source with an error writes nothing.
#include <filesystem>
#include <string>
#include <vector>

#include "common/bytes.h"

namespace bv::form {

struct BuiltFile {
  Bytes name;  // a bare file name: "DEMO.FRM"
  Bytes bytes;
};

struct BuiltSource {
  std::vector<BuiltFile> files;
  // What the files hold as written that the programs do not print where the
  // form shows it (fields and windows outside the grid), one line each.
  std::vector<std::string> warnings;
};

// The files of a source text; throws SourceError.
BuiltSource build_source(const std::string& text);

// Writes the files into the folder (made when missing), each replaced as a
// whole, and gives back their paths: the folder and the name each file has
// there (an existing file keeps the case of its name). When one cannot be
// written, the ones written before it are put back as they were, and the
// error (host::RuntimeError) goes on.
std::vector<std::filesystem::path> write_files(const std::filesystem::path& folder,
                                               const std::vector<BuiltFile>& files);

}  // namespace bv::form
