#include "app/win32/window_class.h"

#include <stdexcept>

namespace qf {
namespace {

// IDC_ARROW, whose macro follows the UNICODE setting.
const wchar_t* const kArrowCursor = MAKEINTRESOURCEW(32512);

}  // namespace

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background, HICON icon) {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  if (GetClassInfoExW(GetModuleHandleW(nullptr), name, &windowClass)) return;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = icon;
  windowClass.hCursor = LoadCursorW(nullptr, kArrowCursor);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  if (!RegisterClassExW(&windowClass)) throw std::runtime_error("window class not registered");
}

}  // namespace qf
