#pragma once
// The commands a printer language passed over without drawing what they
// ask for, counted by name ("ESC *v#N"), reported once at the end.
#include <map>
#include <string>

namespace bv::render {

class SkipLog {
 public:
  void skip(const std::string& name, long count = 1) { counts_[name] += count; }
  long total() const;
  const std::map<std::string, long>& counts() const { return counts_; }

 private:
  std::map<std::string, long> counts_;
};

}  // namespace bv::render
