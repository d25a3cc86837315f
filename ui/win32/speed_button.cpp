#include "ui/win32/speed_button.h"

#include "app/win32/gdi_objects.h"
#include "app/win32/window_class.h"
#include "ui/dpi_scale.h"
#include "ui/win32/dpi.h"
#include "ui/win32/pictures.h"

namespace qf {
namespace {

constexpr wchar_t kClassName[] = L"QfSpeedButton";

struct ButtonState {
  bool down = false;
  bool pressed = false;  // the mouse button went down on it and is held
  bool hot = false;      // the mouse is over it
  const Picture* picture = nullptr;
};

ButtonState& StateOf(HWND button) {
  return *reinterpret_cast<ButtonState*>(GetWindowLongPtrW(button, GWLP_USERDATA));
}

bool ContainsCursor(HWND button, LPARAM point) {
  RECT client;
  GetClientRect(button, &client);
  const POINT at = {static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
  return PtInRect(&client, at);
}

// A down button shows a fine checker of face and highlight, as flat
// toolbar buttons do.
void FillDownFace(HDC dc, const RECT& area) {
  static const WORD kChecker[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  const UniqueBitmap pattern(CreateBitmap(8, 8, 1, 1, kChecker));
  HBRUSH brush = CreatePatternBrush(pattern.get());
  const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_BTNFACE));
  const COLORREF oldBack = SetBkColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
  FillRect(dc, &area, brush);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
  DeleteObject(brush);
}

void Paint(HWND button) {
  const ButtonState& state = StateOf(button);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(button, &paint);
  RECT area;
  GetClientRect(button, &area);
  const bool sunk = state.down || (state.pressed && state.hot);
  if (state.down && !state.pressed) {
    FillDownFace(dc, area);
  } else {
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  }
  const int dpi = LayoutDpi(button);
  if (sunk) {
    DrawBevel(dc, area, BDR_SUNKENOUTER, BF_RECT, dpi);
  } else if (state.hot && IsWindowEnabled(button)) {
    DrawBevel(dc, area, BDR_RAISEDINNER, BF_RECT, dpi);
  }
  if (state.picture) {
    const SIZE size = state.picture->size();
    const int shift = sunk ? ScaledToDpi(1, dpi) : 0;
    state.picture->draw(dc, (area.right - size.cx) / 2 + shift, (area.bottom - size.cy) / 2 + shift);
  }
  EndPaint(button, &paint);
}

void Click(HWND button) {
  ButtonState& state = StateOf(button);
  state.down = !state.down;
  InvalidateRect(button, nullptr, FALSE);
  SendMessageW(GetParent(button), WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      SetWindowLongPtrW(button, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new ButtonState));
      break;
    case WM_NCDESTROY:
      delete &StateOf(button);
      SetWindowLongPtrW(button, GWLP_USERDATA, 0);
      break;
    case WM_PAINT:
      Paint(button);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
      SetCapture(button);
      StateOf(button).pressed = true;
      StateOf(button).hot = true;
      InvalidateRect(button, nullptr, FALSE);
      return 0;
    case WM_MOUSEMOVE: {
      ButtonState& state = StateOf(button);
      const bool inside = ContainsCursor(button, lParam);
      if (inside != state.hot) {
        state.hot = inside;
        InvalidateRect(button, nullptr, FALSE);
      }
      if (inside) {
        TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, button, 0};
        TrackMouseEvent(&track);
      }
      return 0;
    }
    case WM_MOUSELEAVE:
      if (!StateOf(button).pressed) {
        StateOf(button).hot = false;
        InvalidateRect(button, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP: {
      const bool clicked = StateOf(button).pressed && ContainsCursor(button, lParam);
      StateOf(button).pressed = false;
      if (GetCapture() == button) ReleaseCapture();
      InvalidateRect(button, nullptr, FALSE);
      if (clicked) Click(button);
      return 0;
    }
    case WM_CAPTURECHANGED:
      StateOf(button).pressed = false;
      InvalidateRect(button, nullptr, FALSE);
      return 0;
    case BM_CLICK:
      if (IsWindowEnabled(button)) Click(button);
      return 0;
    case BM_GETCHECK:
      return StateOf(button).down ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
      StateOf(button).down = wParam == BST_CHECKED;
      InvalidateRect(button, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;  // the dialog keys pass it by
    default:
      break;
  }
  return DefWindowProcW(button, message, wParam, lParam);
}

}  // namespace

const wchar_t* SpeedButtonClass() {
  RegisterWindowClass(kClassName, ButtonProc);
  return kClassName;
}

void SetSpeedButtonPicture(HWND button, const Picture* picture) {
  StateOf(button).picture = picture;
  InvalidateRect(button, nullptr, FALSE);
}

}  // namespace qf
