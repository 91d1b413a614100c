#pragma once
// What is wrong with a bvform source, and on which line. A part of the
// builder that cannot tell the line (a brace inside a string) leaves 0, and
// the part that called it puts its line in; what leaves the builder always
// names a line from 1 (an empty source is wrong on line 1).
#include <string>

namespace bv::form {

struct SourceError {
  int line = 0;
  std::string message;
};

}  // namespace bv::form
