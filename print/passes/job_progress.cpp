/*
 * Inserts each number at its sorted place, so for_each_printing runs in ascending order and a
 * repeated add changes nothing.
 */
#include "print/passes/job_progress.h"

#include <algorithm>

namespace bv::print {

void Started::add(int number) {
  const auto place = std::lower_bound(numbers_.begin(), numbers_.end(), number);
  if (place == numbers_.end() || *place != number) numbers_.insert(place, number);
}

}  // namespace bv::print
