#pragma once
// What is wrong with a bvform source, and on which line (0 when the whole
// source is meant).
#include <string>

namespace bv::form {

struct SourceError {
  int line = 0;
  std::string message;
};

}  // namespace bv::form
