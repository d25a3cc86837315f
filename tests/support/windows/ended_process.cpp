#include "tests/support/ended_process.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace qf::test {

std::uint32_t EndedProcessId() {
  wchar_t system[MAX_PATH] = {};
  if (::GetSystemDirectoryW(system, MAX_PATH) == 0) throw std::runtime_error("no system folder");
  const std::wstring program = std::wstring(system) + L"\\cmd.exe";
  std::wstring commandLine = L"cmd.exe /c exit 0";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &child)) {
    throw std::runtime_error("no child process");
  }
  ::WaitForSingleObject(child.hProcess, INFINITE);
  // Once the last handle is closed, the id belongs to no process.
  ::CloseHandle(child.hThread);
  ::CloseHandle(child.hProcess);
  return child.dwProcessId;
}

}  // namespace qf::test
