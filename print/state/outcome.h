#pragma once
// What the steps of the print program return instead of setting shared
// flags: how a guarded file or device operation ended, how a load of the
// run's files ended, and how a print job ended. Only the run flow turns them
// into the run's status (RunStatus) and its exit status.
#include <optional>
#include <utility>

namespace bv::print {

// The error trap's answer for one guarded operation.
enum class Outcome {
  Done,                   // it completed, after retries perhaps
  PastEnd,                // input past the end of a file: the trap carries on after it, silently
  CancelledFileError,     // the user answered a disk error with Esc
  CancelledPrinterError,  // the user answered a printer error with Esc
};

// How a load of the run's files ended: the form's files, its default values,
// the data-file run, a file copied to the printer.
enum class LoadEnd {
  Complete,         // every read done (an input past the end of a file is no failure)
  Cancelled,        // the user cancelled a file error: the rest of the load was skipped
  FileMissing,      // a file was missing: message 402 (405 for a file-inclusion window)
  NoDataDirectory,  // the data directory could not be made current: message 401
  FormFileMissing,  // the form file outside fields mode: message 402, and the program ends
  NoRecord,         // the data file holds no record (empty, blank, or 1Ah first): nothing to print
};

// A loader's value and how its load ended. The value is there in every case:
// a load cut short keeps what it read.
template <class Value>
struct Loaded {
  Value value;
  LoadEnd end = LoadEnd::Complete;
};

// A value, or why there is none.
template <class Value, class Failure>
class Result {
 public:
  // Implicit both ways, so that a loader returns its value or its failure.
  Result(Value value) : value_(std::move(value)) {}
  Result(Failure failure) : failure_(failure) {}
  explicit operator bool() const { return value_.has_value(); }
  const Value& operator*() const { return *value_; }
  Value& operator*() { return *value_; }
  const Value* operator->() const { return &*value_; }
  // Why there is no value; meaningful only then.
  Failure failure() const { return failure_; }

 private:
  std::optional<Value> value_;
  Failure failure_{};
};

// How a printing step ended: complete, or cut short where printing stopped
// (Esc, or a cancelled error of the output channel).
enum class Printed { Complete, CutShort };

// How a print job ended. The file of the job's last file-inclusion window
// whose reading began tells whether it was read whole: a cancelled one ends a
// data-file run after this form, as a cancelled read of the data file does.
struct JobEnd {
  Printed printed = Printed::Complete;
  LoadEnd included_file = LoadEnd::Complete;
};

}  // namespace bv::print
