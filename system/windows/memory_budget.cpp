#include "system/memory_budget.h"

#include <windows.h>

namespace qf {

std::uint64_t WholeMemoryBudgetBytes() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!::GlobalMemoryStatusEx(&status) || status.ullTotalPhys == 0) return std::uint64_t{1} << 31;
  return status.ullTotalPhys / 2;
}

}  // namespace qf
