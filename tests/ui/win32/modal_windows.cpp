#include "tests/ui/win32/modal_windows.h"

#include <algorithm>

#include "ui/win32/form.h"

namespace qf::test {
namespace {

ModalWindows* watching = nullptr;

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

bool IsModalWindow(HWND window) {
  const std::wstring name = ClassOf(window);
  return IsWindowVisible(window) && (name == L"#32770" || name == L"TF_inf");
}

SeenWindow Describe(HWND window) {
  SeenWindow seen;
  seen.className = ClassOf(window);
  seen.title = WindowText(window);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const std::wstring childClass = ClassOf(child);
    if (CompareStringOrdinal(childClass.c_str(), -1, L"Button", -1, TRUE) == CSTR_EQUAL) {
      seen.buttons.push_back(WindowText(child));
    } else if (CompareStringOrdinal(childClass.c_str(), -1, L"Static", -1, TRUE) == CSTR_EQUAL) {
      const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
      if (icon && icon == LoadIconW(nullptr, MAKEINTRESOURCEW(32513))  /* IDI_ERROR */) seen.errorIcon = true;
      if (!seen.text.empty() && GetWindowTextLengthW(child) > 0) seen.text += L"|";
      seen.text += WindowText(child);
    }
  }
  return seen;
}

}  // namespace

ModalWindows::ModalWindows(Act act)
    : act_(std::move(act)), timer_(SetTimer(nullptr, 0, 20, Tick)) {
  watching = this;
}

ModalWindows::~ModalWindows() {
  KillTimer(nullptr, timer_);
  watching = nullptr;
}

void ModalWindows::Close(HWND window) {
  if (ClassOf(window) == L"#32770") {
    PostMessageW(window, WM_COMMAND, IDOK, 0);
  } else {
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
}

void CALLBACK ModalWindows::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (!watching) return;
  // A later window may get the handle of one that has gone.
  std::erase_if(watching->known_, [](HWND window) { return !IsWindow(window); });
  EnumThreadWindows(GetCurrentThreadId(), Visit, reinterpret_cast<LPARAM>(watching));
}

BOOL CALLBACK ModalWindows::Visit(HWND window, LPARAM watcher) {
  auto& self = *reinterpret_cast<ModalWindows*>(watcher);
  if (!IsModalWindow(window)) return TRUE;
  if (std::find(self.known_.begin(), self.known_.end(), window) == self.known_.end()) {
    self.known_.push_back(window);
    self.seen_.push_back(Describe(window));
  }
  self.act_(window);
  return TRUE;
}

}  // namespace qf::test
