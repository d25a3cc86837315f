#include "ui/win32/wait.h"

#include <commctrl.h>

#include <string>

#include "app/win32/gdi_objects.h"
#include "app/win32/window_class.h"
#include "base/app_error.h"
#include "system/system_error.h"
#include "system/windows/wide_text.h"
#include "ui/dpi_scale.h"
#include "ui/progress_layout.h"
#include "ui/win32/dpi.h"
#include "ui/win32/layout_font.h"
#include "ui/win32/screen_area.h"

namespace qf {
namespace {

constexpr wchar_t kClassName[] = L"TF_Progress";

const ControlLayout& Row(int row) { return ProgressWindowLayout().controls[row]; }

// Where a row of the table goes in the window at `dpi`, in pixels.
RECT PlaceOf(int row, int dpi) { return ScaledRect(Row(row).place, dpi); }

SIZE ClientSize(int dpi) {
  const WindowSize client = ScaledToDpi(ProgressWindowLayout().client, dpi);
  return {client.width, client.height};
}

struct WindowDeleter {
  void operator()(HWND window) const { DestroyWindow(window); }
};
using UniqueWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDeleter>;

// Window calls may fail without an error code, as Wine's do with no
// display to show on.
[[noreturn]] void ThrowLastError() {
  const DWORD code = GetLastError();
  if (code == ERROR_SUCCESS) throw AppError(Failure::kOutOfResources);
  throw AppError(SystemErrorText(static_cast<int>(code)));
}

POINT CentredPosition(SIZE size) {
  const ScreenPoint at = CentredOnScreen({size.cx, size.cy}, PrimaryScreenArea(), PrimaryWorkArea());
  return {at.x, at.y};
}

class ProgressWindow final : public ProgressView {
 public:
  explicit ProgressWindow(HWND owner);
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  void setBar(int maximum, int position, int step) override {
    SendMessageW(ProgressBar1_, PBM_SETRANGE32, 0, maximum);
    SendMessageW(ProgressBar1_, PBM_SETPOS, position, 0);
    SendMessageW(ProgressBar1_, PBM_SETSTEP, step, 0);
  }
  void showInFront() override { ShowWindow(window_.get(), SW_SHOW); }
  void repaintNow() override {
    RedrawWindow(window_.get(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
  void setStatus(const std::string& text) override { Label2_ = WideFromUtf8(text); }
  // A step past the maximum starts the bar over, by the control's own rule.
  void stepBar() override { SendMessageW(ProgressBar1_, PBM_STEPIT, 0, 0); }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  void paint(HDC dc) const;

  int dpi_ = kLayoutDpi;  // its display's, once the window is made
  UniqueFont label1Font_;
  UniqueFont label2Font_;
  std::wstring Label1_ = WideFromUtf8(Row(kPleaseWaitLabel).text);
  std::wstring Label2_ = WideFromUtf8(Row(kStatusLabel).text);
  // Declared after the fonts, so it goes before them; its child goes with it.
  UniqueWindow window_;
  HWND ProgressBar1_ = nullptr;
};

ProgressWindow::ProgressWindow(HWND owner) {
  RegisterWindowClass(kClassName, Procedure, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  // A popup has no border or caption, so its window is its client area.
  // Made at its size at 96 DPI, then laid out at its display's, which only
  // the window knows. It stays where it is put and handles no messages while
  // the batch runs, so it is never moved to a display of another scale.
  SIZE size = ClientSize(kLayoutDpi);
  POINT at = CentredPosition(size);
  window_.reset(CreateWindowExW(WS_EX_TOPMOST, kClassName, L"", WS_POPUP, at.x, at.y, size.cx,
                                size.cy, owner, nullptr, GetModuleHandleW(nullptr), this));
  if (!window_) ThrowLastError();
  dpi_ = WindowDpi(window_.get());
  label1Font_ = LayoutFont(Row(kPleaseWaitLabel).font, dpi_);
  label2Font_ = LayoutFont(Row(kStatusLabel).font, dpi_);
  size = ClientSize(dpi_);
  at = CentredPosition(size);
  SetWindowPos(window_.get(), nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT bar = PlaceOf(kBatchBar, dpi_);
  ProgressBar1_ = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE | PBS_SMOOTH,
                                  bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top,
                                  window_.get(), nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!ProgressBar1_) ThrowLastError();
}

LRESULT CALLBACK ProgressWindow::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(l);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
  }
  const auto* self = reinterpret_cast<const ProgressWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_PAINT:
      if (self) {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        self->paint(dc);
        EndPaint(window, &paint);
        return 0;
      }
      break;
    case WM_CLOSE:
      // Only the batch run takes the window away, so the bar stays in view
      // to the end.
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
  }
  return DefWindowProcW(window, message, w, l);
}

// Panel1's raised outer and inner bevel, then the two labels drawn straight
// onto it with no background of their own. Label2 is one line as long as
// its text, cut off where the window ends.
void ProgressWindow::paint(HDC dc) const {
  const RECT panel = PlaceOf(kProgressPanel, dpi_);
  DrawBevel(dc, panel, EDGE_RAISED, BF_RECT, dpi_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  const HGDIOBJ previous = SelectObject(dc, label1Font_.get());
  RECT label1 = PlaceOf(kPleaseWaitLabel, dpi_);
  DrawTextW(dc, Label1_.c_str(), static_cast<int>(Label1_.size()), &label1,
            DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  SelectObject(dc, label2Font_.get());
  RECT label2 = PlaceOf(kStatusLabel, dpi_);
  label2.right = panel.right;
  label2.bottom = panel.bottom;
  DrawTextW(dc, Label2_.c_str(), static_cast<int>(Label2_.size()), &label2,
            DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  SelectObject(dc, previous);
}

}  // namespace

std::unique_ptr<ProgressView> CreateProgressWindow(HWND owner) {
  return std::make_unique<ProgressWindow>(owner);
}

}  // namespace qf
