#pragma once
// One load of the run's files under the error trap: the form's files, the
// data-file run, a file copied to the printer. Once the user cancels a file
// error, the load is cancelled: the loaders skip its remaining records, and
// its end tells the run flow.
#include <functional>
#include <optional>

#include "common/bytes.h"
#include "host/text_input.h"
#include "print/io/file_access.h"
#include "print/state/outcome.h"

namespace bv::print {

class Reading {
 public:
  explicit Reading(FileAccess& files) : files_(files) {}

  // The operation under the error trap; a cancelled file error cancels the
  // load.
  Outcome guarded(const std::function<void()>& op);
  // The text file opened as one guarded operation; empty when that failed.
  std::optional<host::TextInput> open_text(const Bytes& name);

  // A cancel that a step of the load met on its own way (the file of a
  // file-inclusion window, for the data-file run).
  void cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }
  // Complete, or Cancelled.
  LoadEnd end() const { return cancelled_ ? LoadEnd::Cancelled : LoadEnd::Complete; }

 private:
  FileAccess& files_;
  bool cancelled_ = false;
};

}  // namespace bv::print
