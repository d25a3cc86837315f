#include "fuzz/peak_memory.h"

#include <sys/resource.h>

namespace qf::fuzz {

long PeakMemoryKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace qf::fuzz
