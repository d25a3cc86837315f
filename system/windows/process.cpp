#include "system/process.h"

#include <windows.h>

#include "system/windows/unique_handle.h"

namespace qf {

std::uint32_t CurrentProcessId() { return ::GetCurrentProcessId(); }

bool IsProcessRunning(std::uint32_t processId) {
  const UniqueHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  // No process of that id; any other refusal (another user's) means one.
  if (!process) return ::GetLastError() != ERROR_INVALID_PARAMETER;
  // A process that has ended lives on while someone holds a handle to it.
  DWORD exitCode = 0;
  return !::GetExitCodeProcess(process.get(), &exitCode) || exitCode == STILL_ACTIVE;
}

}  // namespace qf
