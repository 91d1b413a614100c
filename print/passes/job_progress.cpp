#include "print/passes/job_progress.h"

#include <algorithm>

namespace bv::print {

void Started::add(int n) {
  const auto at = std::lower_bound(numbers_.begin(), numbers_.end(), n);
  if (at == numbers_.end() || *at != n) numbers_.insert(at, n);
}

}  // namespace bv::print
