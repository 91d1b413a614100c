#pragma once
// Where the records of a data-file run come from: the items of a data file
// (NAME.DAT, the list text format) or the values of a CSV file's rows
// (common/csv_records.h). A record is one item per field in field order, and
// a new record starts right after the last item of the one before; both
// sources give their items the same way, so the run reads them alike and a
// CSV file prints what the data file made of it prints.
#include "common/bytes.h"
#include "common/list_format.h"

namespace bv {

class RecordSource {
 public:
  virtual ~RecordSource() = default;
  // True when no item is left: the run has printed its last record.
  virtual bool at_end() = 0;
  // The next item. Throws host::RuntimeError 62 (input past end of file)
  // when none is left, as a data file does for a record cut short, and the
  // host's RuntimeError when the file cannot be read.
  virtual Bytes read_item() = 0;
  // The same into `item`, whose room a source may reuse; `item` is left as
  // it was when the read throws.
  virtual void read_item_into(Bytes& item) { item = read_item(); }
};

// A data file's items, from a text file (host::TextInput) or from memory.
template <class Source>
class BasicListRecords final : public RecordSource {
 public:
  explicit BasicListRecords(Source& source) : items_(source) {}
  bool at_end() override { return items_.at_end(); }
  Bytes read_item() override { return items_.read_text(); }
  void read_item_into(Bytes& item) override { items_.read_text_into(item); }

 private:
  BasicListReader<Source> items_;
};

using ListRecords = BasicListRecords<host::TextInput>;

}  // namespace bv
