/*
 * Turns a source text into named files held in memory and, as a separate step, writes them to a
 * folder. The first non-empty line decides the kind of source, and the lines after it go to the
 * builder for that kind. A CSV file of records has no such line, so is_csv_source has to be asked
 * first and build_csv_source used in its place. Nothing reaches the disk before write_files, which
 * takes back its earlier replacements when a later one fails.
 */
#include "form/build.h"

#include <optional>

#include "common/machine_routines.h"
#include "form/data_csv.h"
#include "form/driver_text.h"
#include "form/form_set_text.h"
#include "form/list_text.h"
#include "form/outside_grid.h"
#include "form/settings_text.h"
#include "form/source.h"
#include "form/source_kind.h"
#include "host/drives.h"
#include "host/files.h"
#include "host/replace_file.h"
#include "host/runtime_error.h"

namespace bv::form {

namespace {

namespace fs = std::filesystem;

// Upper case, because names are upper-cased before they are compared with these.
constexpr const char* kCsvExtension = ".CSV";
constexpr const char* kDataExtension = ".DAT";

// The name of a head line is a file name in the target folder, nothing more.
void check_file_name(const Bytes& name, int line) {
  // "." and ".." need their own tests, as they contain none of the refused characters.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\: \t") != Bytes::npos)
    throw SourceError{line, "\"" + name + "\" is no plain file name (no folder, drive or blank in it)"};
}

// An error that a part of the builder could not place is on the line that
// opened that part, so that every error names a line.
template <class Build>
auto placing_errors(int line, Build&& build) {
  try {
    return build();
  } catch (SourceError& e) {
    if (e.line == 0) e.line = line;
    throw;
  }
}

}  // namespace

BuiltSource build_source(const std::string& text) {
  const std::vector<SourceLine> lines = source_lines(text);
  std::size_t head = 0;
  while (head < lines.size() && is_empty_line(lines[head].text)) ++head;
  if (head == lines.size())
    throw SourceError{1,
                      "the source is empty: it starts with \"form set NAME\", \"driver NAME.DRV\", \"settings "
                      "FORM.CFG\", \"colours FORM.VID\" or \"data file NAME.DAT\" (a CSV file of records is "
                      "named NAME.csv)"};
  const std::optional<SourceHead> h = source_head(lines[head].text);
  if (!h)
    throw SourceError{lines[head].number,
                      "expected \"form set NAME\", \"driver NAME.DRV\", \"settings FORM.CFG\", \"colours "
                      "FORM.VID\" or \"data file NAME.DAT\" first (a CSV file of records is named NAME.csv)"};
  check_file_name(h->name, lines[head].number);
  // The lines keep their numbers from the whole source, so an error in the body names the line the
  // user sees.
  const std::vector<SourceLine> body(lines.begin() + static_cast<long>(head) + 1, lines.end());
  const int head_line = lines[head].number;
  switch (h->kind) {
    case SourceKind::Driver: return {{{h->name, placing_errors(head_line, [&] { return build_driver(body); })}}, {}};
    case SourceKind::Settings:
      return {{{h->name, placing_errors(head_line, [&] { return build_settings(body); })}}, {}};
    case SourceKind::Colours: return {{{h->name, placing_errors(head_line, [&] { return build_colours(body); })}}, {}};
    case SourceKind::Data: return {{{h->name, placing_errors(head_line, [&] { return build_data(body); })}}, {}};
    case SourceKind::FormSet: break;
  }
  // A form set makes several files and may carry warnings, so it does not fit the one-file returns
  // above.
  const FormSetFiles set = build_form_set(h->name, body);
  BuiltSource built;
  for (auto& [name, bytes] : set.named_files()) built.files.push_back({name, bytes});
  if (built.files.empty()) throw SourceError{lines[head].number, "the form set has no section: nothing to make"};
  built.warnings = outside_grid(set);
  return built;
}

bool is_csv_source(const std::string& source_name, const std::string& text) {
  const Bytes name = upper_cased(fs::path(source_name).filename().string());
  if (!name.ends_with(kCsvExtension)) return false;
  // Without a line feed, find gives npos and the whole text counts as the first line.
  Bytes first_line = text.substr(0, text.find('\n'));
  if (!first_line.empty() && first_line.back() == '\r') first_line.pop_back();
  return !source_head(first_line);
}

BuiltSource build_csv_source(const std::string& source_name, const std::string& text, bool header) {
  Bytes name = upper_cased(fs::path(source_name).filename().string());
  // Relies on the name ending in ".CSV", which is_csv_source has checked. "orders.csv" becomes
  // "ORDERS" and then "ORDERS.DAT", while "orders.dat.csv" already ends in ".DAT" after the cut.
  name.resize(name.size() - std::string(kCsvExtension).size());
  if (!name.ends_with(kDataExtension)) name += kDataExtension;
  // A file named just ".csv" is left with the bare extension here and is refused.
  if (name == kDataExtension || name.find_first_of(" \t") != Bytes::npos)
    throw SourceError{1, "the data file is named after the CSV file, and \"" + name +
                             "\" is no plain file name (no blank in it): rename the CSV file"};
  DataFile data = build_data_csv(text, header);
  return {{{name, std::move(data.bytes)}}, std::move(data.warnings)};
}

std::vector<fs::path> write_files(const fs::path& folder, const std::vector<BuiltFile>& files) {
  fs::create_directories(folder);
  // Existing files are found whatever the case of their names, as the
  // programs find them; a new file gets the name as written.
  const host::Drives drives({{'C', "/"}}, fs::absolute(folder));
  struct Earlier {
    fs::path path;
    // Empty when the file did not exist before; undoing then means removing it.
    std::optional<Bytes> bytes;
  };
  std::vector<Earlier> written;
  try {
    for (const BuiltFile& f : files) {
      const fs::path path = drives.host_path(f.name).value_or(folder / f.name);
      Earlier before{path, std::nullopt};
      // The old bytes have to be read before the replacement, which is the last moment they exist.
      if (fs::is_regular_file(path)) before.bytes = host::read_whole_file(path);
      host::replace_file_atomically(path, f.bytes);
      // Recorded only once the replacement has succeeded, so the undo loop never touches the file
      // that failed.
      written.push_back(std::move(before));
    }
  } catch (const host::RuntimeError&) {
    for (const Earlier& e : written) {
      std::error_code ignored;
      // Each file has its own try, so one that cannot be put back does not stop the others from
      // being restored.
      try {
        if (e.bytes)
          host::replace_file_atomically(e.path, *e.bytes);
        else
          fs::remove(e.path, ignored);
      } catch (const host::RuntimeError&) {
        // The first error is the one reported; this file stays as built.
      }
    }
    throw;
  }
  std::vector<fs::path> paths;
  // Only the file name is taken from the path found, which was looked up under the absolute
  // folder. The result keeps the folder as the caller gave it: "./out" and "DEMO.FRM" give
  // "out/DEMO.FRM".
  for (const Earlier& e : written) paths.push_back((folder / e.path.filename()).lexically_normal());
  return paths;
}

}  // namespace bv::form
