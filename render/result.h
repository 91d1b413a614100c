#pragma once
// How bvrender's steps fail in the ordinary ways (a font that is not
// installed, a file that cannot be written, a page too large to draw): as a
// value handed back to the run, which reports it and ends with status 1.
// Nothing in render/ throws; where render/ calls the host, the host's
// RuntimeError becomes a Failure at once.
#include <string>
#include <utility>
#include <variant>

namespace bv::render {

struct Failure {
  std::string message;  // the line for standard error, "bvrender: ..."
};

// A value, or the failure that kept it from being made. A step that makes
// nothing returns std::optional<Failure>: nothing when it worked.
template <typename Value>
class [[nodiscard]] Result {
 public:
  Result(Value value) : outcome_(std::move(value)) {}
  Result(Failure failure) : outcome_(std::move(failure)) {}

  bool ok() const { return std::holds_alternative<Value>(outcome_); }
  Value& value() { return std::get<Value>(outcome_); }
  const Value& value() const { return std::get<Value>(outcome_); }
  const Failure& failure() const { return std::get<Failure>(outcome_); }

 private:
  std::variant<Value, Failure> outcome_;
};

}  // namespace bv::render
