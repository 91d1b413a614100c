// CSV files of data records: the check over any bytes, from memory and from a
// real file (both must say the same), the records read after it, and the
// promise the print program relies on: a file that passes the check gives
// the data-file run the same items as the data file bvform builds of it.
// The input's first byte chooses the options (header row, --replace, the
// form's field count); the rest is the file.
#include "common/csv_records.h"
#include "common/record_source.h"
#include "form/data_csv.h"
#include "form/source_error.h"
#include "fuzz/fuzz_support.h"

namespace {

using bv::Bytes;

// The items as the data-file run reads them: a record of `fields` items
// whenever the source is not at its end.
std::vector<Bytes> items_of(bv::RecordSource& records, int fields, long& count) {
  std::vector<Bytes> items;
  for (count = 0; !records.at_end(); ++count)
    for (int field = 1; field <= fields; ++field) items.push_back(records.read_item());
  return items;
}

void check_problems(const bv::CsvCheck& check, const bv::CsvOptions& options) {
  bvfuzz::require(check.problems.size() == std::min<std::size_t>(check.problem_count, bv::CsvCheck::kMostProblems),
                  "the check keeps the first problems and counts them all");
  for (const bv::CsvProblem& p : check.problems) {
    bvfuzz::require(p.line >= 1 || p.kind == bv::CsvProblem::Kind::Utf16, "a problem names its line");
    bvfuzz::require(options.unmappable == bv::Unmappable::Refuse || !bv::is_replaceable(p.kind),
                    "--replace leaves no character a problem");
    bvfuzz::require(!bv::describe(p).empty(), "a problem says what it is");
  }
  bvfuzz::require(check.replaced == 0 || options.unmappable == bv::Unmappable::Replace,
                  "only --replace counts replaced characters");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bvfuzz::ScratchFolder folder;
  if (size < 1) return 0;
  const Bytes csv = bvfuzz::input_bytes(data + 1, size - 1);
  bv::CsvOptions options;
  options.header = (data[0] & 1) != 0;
  options.unmappable = (data[0] & 2) != 0 ? bv::Unmappable::Replace : bv::Unmappable::Refuse;
  const int fields = (data[0] >> 2) % 8;

  bv::MemorySource first_pass(csv);
  const bv::CsvEncoding encoding = bv::detect_csv_encoding(first_pass);
  bv::MemorySource second_pass(csv);
  const bv::CsvCheck check = bv::check_csv(second_pass, encoding, options, fields);
  check_problems(check, options);

  folder.write("DATA.CSV", csv);
  const bv::CsvCheck from_file = bv::check_csv_file(folder.path() / "DATA.CSV", options, fields);
  bvfuzz::require(from_file.encoding == check.encoding && from_file.records == check.records &&
                      from_file.problem_count == check.problem_count && from_file.replaced == check.replaced,
                  "a file and the same bytes in memory check alike");

  bv::MemorySource third_pass(csv);
  bv::BasicCsvRecords<bv::MemorySource> records(third_pass, encoding, options, fields);
  long count = 0;
  const std::vector<Bytes> items = items_of(records, fields, count);
  for (const Bytes& item : items)
    bvfuzz::require(item.size() <= host::kLongestText, "an item keeps at most the longest text");
  bvfuzz::require(count == check.records, "the run reads as many records as the check counts");
  if (!check.passed() || options.unmappable == bv::Unmappable::Replace) return 0;

  Bytes dat;
  try {
    dat = bv::form::build_data_csv(csv, options.header).bytes;
  } catch (const bv::form::SourceError& e) {
    std::fprintf(stderr, "line %d: %s\n", e.line, e.message.c_str());
    bvfuzz::finding("a file that passes the check builds a data file");
  }
  bv::MemorySource dat_source(dat);
  bv::BasicListRecords<bv::MemorySource> from_dat(dat_source);
  long dat_count = 0;
  bvfuzz::require(fields == 0 || items_of(from_dat, fields, dat_count) == items,
                  "a CSV file and its data file give the run the same items");
  return 0;
}
