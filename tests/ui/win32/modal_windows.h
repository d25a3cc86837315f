#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace qf::test {

// A modal window as a test saw it come up: a message box or the
// information window.
struct SeenWindow {
  std::wstring className;
  std::wstring title;
  std::wstring text;                  // the texts of its labels, joined
  std::vector<std::wstring> buttons;  // the captions of its buttons
  bool errorIcon = false;             // shows the system's error icon
};

// While it exists, watches this thread for modal windows (message boxes and
// the information window), records each one once and hands it to `act` on
// every tick while it is shown; the default act closes it at once. Ticks
// come from a thread timer, which the modal windows' own loops dispatch.
class ModalWindows {
 public:
  using Act = std::function<void(HWND window)>;
  explicit ModalWindows(Act act = Close);
  ~ModalWindows();
  ModalWindows(const ModalWindows&) = delete;
  ModalWindows& operator=(const ModalWindows&) = delete;

  const std::vector<SeenWindow>& seen() const { return seen_; }

  // Ends a message box with OK, or closes any other window as its close
  // box would.
  static void Close(HWND window);

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  static BOOL CALLBACK Visit(HWND window, LPARAM watcher);

  Act act_;
  UINT_PTR timer_;
  std::vector<HWND> known_;
  std::vector<SeenWindow> seen_;
};

}  // namespace qf::test
