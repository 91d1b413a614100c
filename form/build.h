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

// The files of a source text; throws SourceError.
std::vector<BuiltFile> build_source(const std::string& text);

// Writes the files into the folder (made when missing), each replaced as a
// whole. When one cannot be written, the ones written before it are put back
// as they were, and the error (host::RuntimeError) goes on.
void write_files(const std::filesystem::path& folder, const std::vector<BuiltFile>& files);

}  // namespace bv::form
