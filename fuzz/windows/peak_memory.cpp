#include "fuzz/peak_memory.h"

#include <windows.h>
#include <psapi.h>

namespace qf::fuzz {

long PeakMemoryKb() {
  PROCESS_MEMORY_COUNTERS counters{};
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}

}  // namespace qf::fuzz
