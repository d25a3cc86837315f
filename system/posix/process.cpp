#include "system/process.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace qf {

std::uint32_t CurrentProcessId() { return std::uint32_t(::getpid()); }

bool IsProcessRunning(std::uint32_t processId) {
  // 0 and negative ids would name process groups.
  if (processId == 0 || processId > std::uint32_t(std::numeric_limits<pid_t>::max())) return false;
  // Signal 0 only asks whether the process is there.
  return ::kill(pid_t(processId), 0) == 0 || errno != ESRCH;
}

}  // namespace qf
