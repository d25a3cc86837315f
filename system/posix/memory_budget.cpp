#include "system/memory_budget.h"

#include <unistd.h>

namespace qf {

std::uint64_t WholeMemoryBudgetBytes() {
#ifdef QF_MEMORY_BUDGET_BYTES
  return QF_MEMORY_BUDGET_BYTES;
#else
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return std::uint64_t{1} << 31;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / 2;
#endif
}

}  // namespace qf
