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

// A CSV file of data records: a source named NAME.csv (any case) whose first
// line is no head line ("data file NAME.DAT", which `show` writes for a data
// file that is no CSV, makes it a source like any other).
bool is_csv_source(const std::string& source_name, const std::string& text);
// The data file of a CSV source: NAME.csv makes NAME.DAT, upper case as DOS
// names are (NAME.DAT.csv makes NAME.DAT too); with `header` the first row
// names the columns and is no record. Throws SourceError.
BuiltSource build_csv_source(const std::string& source_name, const std::string& text, bool header);

// Writes the files into the folder (made when missing), each replaced as a
// whole, and gives back their paths: the folder and the name each file has
// there (an existing file keeps the case of its name). When one cannot be
// written, the ones written before it are put back as they were, and the
// error (host::RuntimeError) goes on.
std::vector<std::filesystem::path> write_files(const std::filesystem::path& folder,
                                               const std::vector<BuiltFile>& files);

}  // namespace bv::form
