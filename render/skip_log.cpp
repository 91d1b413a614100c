#include "render/skip_log.h"

namespace bv::render {

long SkipLog::total() const {
  long sum = 0;
  for (const auto& [name, entry] : entries_) sum += entry.count;
  return sum;
}

}  // namespace bv::render
