// bvform's readable text, both ways. The input's first byte picks the kind of
// file (driver, FORM.CFG, FORM.VID or a form set, whose six files follow cut
// by the separator, an empty part being a missing file); the rest is the
// file. Its shown text must build back to exactly the same bytes, also with
// one of its bytes repeated past the longest run a brace or a byte list holds
// (a run no input of the fuzzer's lengths has). The same input read as a
// source text must build or be refused with a SourceError that names a line,
// nothing else. The same file is also a data file: shown as CSV (or as a
// "data file" source where CSV cannot hold it) it builds back the same way,
// and the input read as a CSV file builds or is refused at a line.
#include <array>

#include "form/build.h"
#include "form/data_csv.h"
#include "form/driver_text.h"
#include "form/form_set_text.h"
#include "form/readable_bytes.h"
#include "form/settings_text.h"
#include "form/source_error.h"
#include "fuzz/fuzz_support.h"

namespace {

using bv::Bytes;
using bv::form::BuiltFile;

enum class FileKind { Driver, Settings, Colours, FormSet };

bv::form::FormSetFiles form_set_of(const Bytes& input) {
  const std::vector<Bytes> parts = bvfuzz::split_files(input, 6);
  bv::form::FormSetFiles files;
  files.name = "FUZZ";
  std::array<std::optional<Bytes>*, 6> slots = {&files.form,   &files.windows,  &files.fields,
                                                &files.values, &files.settings, &files.data};
  for (std::size_t k = 0; k < slots.size(); ++k)
    if (!parts[k].empty()) *slots[k] = parts[k];
  return files;
}

void check_round_trip(const std::string& shown, const std::vector<std::pair<Bytes, Bytes>>& files) {
  std::vector<BuiltFile> built;
  try {
    built = bv::form::build_source(shown).files;
  } catch (const bv::form::SourceError& e) {
    std::fprintf(stderr, "line %d: %s\n", e.line, e.message.c_str());
    bvfuzz::finding("a shown file builds without an error");
  }
  bvfuzz::require(built.size() == files.size(), "a shown text builds as many files as it shows");
  for (std::size_t i = 0; i < files.size(); ++i) {
    bvfuzz::require(built[i].name == files[i].first, "a built file has the shown file's name");
    bvfuzz::require(built[i].bytes == files[i].second, "show then build gives back the same bytes");
  }
}

void check_round_trips(FileKind kind, const Bytes& file) {
  switch (kind) {
    case FileKind::Driver: check_round_trip(bv::form::show_driver("FUZZ.DRV", file), {{"FUZZ.DRV", file}}); break;
    case FileKind::Settings: check_round_trip(bv::form::show_settings("FORM.CFG", file), {{"FORM.CFG", file}}); break;
    case FileKind::Colours: check_round_trip(bv::form::show_colours("FORM.VID", file), {{"FORM.VID", file}}); break;
    case FileKind::FormSet: {
      const bv::form::FormSetFiles files = form_set_of(file);
      if (!files.empty()) check_round_trip(bv::form::show_form_set(files), files.named_files());
      break;
    }
  }
}

// bvform show NAME.DAT, then bvform build of the text saved as NAME.csv.
void check_data_round_trip(const Bytes& file) {
  const std::string shown = bv::form::show_data_file("FUZZ.DAT", file);
  std::vector<BuiltFile> built;
  try {
    built = bv::form::is_csv_source("FUZZ.csv", shown) ? bv::form::build_csv_source("FUZZ.csv", shown, false).files
                                                       : bv::form::build_source(shown).files;
  } catch (const bv::form::SourceError& e) {
    std::fprintf(stderr, "line %d: %s\n", e.line, e.message.c_str());
    bvfuzz::finding("a shown data file builds without an error");
  }
  bvfuzz::require(built.size() == 1 && built[0].name == "FUZZ.DAT", "a shown data file builds the data file");
  bvfuzz::require(built[0].bytes == file, "a data file shown then built gives back the same bytes");
}

// The file with the byte its first byte points at repeated 9997 to 77062
// times, as its second byte says: runs on both sides of a brace's 9999 bytes
// and a byte list's 65536.
Bytes stretched(const Bytes& file) {
  const std::size_t at = static_cast<unsigned char>(file[0]) % file.size();
  const std::size_t count = bv::form::kLongestBraceRun - 2 + static_cast<unsigned char>(file[1]) * 263u;
  return file.substr(0, at) + Bytes(count, file[at]) + file.substr(at);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const Bytes file = bvfuzz::input_bytes(data + 1, size - 1);
  const auto kind = static_cast<FileKind>(data[0] % 4);
  check_round_trips(kind, file);
  check_data_round_trip(file);
  if (file.size() >= 2) check_round_trips(kind, stretched(file));
  try {
    (void)bv::form::build_source(file);
  } catch (const bv::form::SourceError& e) {
    bvfuzz::require(e.line >= 1, "a source error names its line");
  }
  try {
    (void)bv::form::build_csv_source("FUZZ.csv", file, (data[0] & 4) != 0);
  } catch (const bv::form::SourceError& e) {
    bvfuzz::require(e.line >= 1, "an error of a CSV file names its line");
  }
  return 0;
}
