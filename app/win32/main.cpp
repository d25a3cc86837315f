// quadrafit.exe: with arguments, converts the pictures they name with the
// preset that the first one names, showing only the progress window.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "app/batch_run.h"
#include "app/command_line.h"
#include "app/win32/application_errors.h"
#include "app/win32/batch_host.h"
#include "base/utf16.h"
#include "presets/settings_file.h"
#include "system/windows/com.h"
#include "ui/win32/main.h"
#include "ui/win32/wait.h"

namespace {

// The arguments after the program's own path, split by the program's own
// rule rather than the C runtime's, in UTF-8 from here on.
std::vector<std::string> ProgramArguments() {
  const std::wstring_view commandLine = GetCommandLineW();
  std::vector<std::string> arguments;
  for (const std::u16string& argument :
       qf::ArgumentsOfCommandLine(std::u16string(commandLine.begin(), commandLine.end()))) {
    arguments.push_back(qf::Utf16ToUtf8(argument));
  }
  return arguments;
}

// Handles what is queued, the release of windows included, until the end
// request; returns its exit code.
int RunMessageLoop() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

int RunBatchMode(const std::vector<std::string>& arguments) {
  qf::PresetArray presets;
  qf::LoadPresets(presets);
  qf::WindowsBatchHost host(presets, [] { return qf::CreateProgressWindow(nullptr); });
  qf::RunBatch(host, arguments);
  return RunMessageLoop();
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // No messages are handled while a batch runs; without this Windows would
  // put a frozen copy over the progress window after a few seconds.
  DisableProcessWindowsGhosting();
  // COM on the user-interface thread, a single-threaded apartment.
  qf::ComScope com;
  const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  try {
    const std::vector<std::string> arguments = ProgramArguments();
    if (arguments.empty()) return qf::RunSettingsWindow();
    return RunBatchMode(arguments);
  } catch (...) {
    // The batch has ended: the error is reported and the process goes.
    qf::ReportApplicationError(std::current_exception());
    return 1;
  }
}
