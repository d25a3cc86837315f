#include "system/processor_count.h"

#include <sched.h>

#include <memory>

namespace qf {
namespace {

struct FreeCpuSet {
  void operator()(cpu_set_t* set) const { CPU_FREE(set); }
};

}  // namespace

int UsableProcessorCount() {
  // Sized for machines beyond CPU_SETSIZE too.
  constexpr int kMaxProcessors = 4096;
  const std::size_t size = CPU_ALLOC_SIZE(kMaxProcessors);
  const std::unique_ptr<cpu_set_t, FreeCpuSet> set(CPU_ALLOC(kMaxProcessors));
  if (!set || sched_getaffinity(0, size, set.get()) != 0) return 1;
  const int count = CPU_COUNT_S(size, set.get());
  return count > 0 ? count : 1;
}

}  // namespace qf
