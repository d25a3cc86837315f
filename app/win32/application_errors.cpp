#include "app/win32/application_errors.h"

#include <windows.h>

#include <string>

#include "app/error_text.h"

namespace qf {
namespace {

// The message arrives as UTF-8; a broken sequence, which no thrower should
// make, shows as U+FFFD rather than losing the box.
std::wstring BoxText(const std::string& utf8) {
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

// A console takes UTF-16 as it stands; a pipe or file gets the UTF-8.
void WriteToStandardError(const std::string& line) {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  if (error == nullptr || error == INVALID_HANDLE_VALUE) return;
  DWORD mode = 0;
  DWORD written = 0;
  if (GetConsoleMode(error, &mode)) {
    const std::wstring wide = BoxText(line);
    WriteConsoleW(error, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  WriteFile(error, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

void ReportApplicationError(std::exception_ptr error) {
  const std::string text = ErrorBoxText(error);
  WriteToStandardError("Quadrafit: " + text + "\n");
  MessageBoxW(nullptr, BoxText(text).c_str(), L"Quadrafit", MB_OK | MB_ICONERROR | MB_SETFOREGROUND | MB_TASKMODAL);
}

}  // namespace qf
