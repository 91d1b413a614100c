/*
 * Runs file operations through the shared error trap and remembers a cancel: nothing here clears
 * the flag, so one Reading serves one load.
 */
#include "print/io/reading.h"

namespace bv::print {

Outcome Reading::guarded(const std::function<void()>& op) {
  const Outcome outcome = files_.guarded(op);
  if (outcome == Outcome::CancelledFileError) cancelled_ = true;
  return outcome;
}

std::optional<host::TextInput> Reading::open_text(const Bytes& name) {
  std::optional<host::TextInput> input;
  guarded([&] { input.emplace(host::TextInput::open(files_.path(name))); });
  return input;
}

}  // namespace bv::print
