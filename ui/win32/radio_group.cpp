#include "ui/win32/radio_group.h"

#include "app/win32/window_class.h"
#include "ui/dpi_scale.h"
#include "ui/win32/dpi.h"

namespace qf {
namespace {

constexpr wchar_t kClassName[] = L"QfRadioGroup";
constexpr int kFirstItemId = 1;

HFONT FontOf(HWND group) { return reinterpret_cast<HFONT>(GetWindowLongPtrW(group, GWLP_USERDATA)); }

int TextHeight(HWND group) {
  HDC dc = GetDC(group);
  const HGDIOBJ previous = SelectObject(dc, FontOf(group));
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(group, dc);
  return metrics.tmHeight;
}

// Tab goes to the chosen item, or to the first when none is chosen.
void MoveTabStop(HWND group) {
  const int chosen = RadioGroupItemIndex(group);
  for (int i = 0; HWND item = RadioGroupItem(group, i); ++i) {
    const LONG style = GetWindowLongW(item, GWL_STYLE);
    const bool stop = i == (chosen < 0 ? 0 : chosen);
    SetWindowLongW(item, GWL_STYLE, stop ? style | WS_TABSTOP : style & ~WS_TABSTOP);
  }
}

// The frame is an etched line around the client area, its top at the
// middle of a line of text, where a title would stand.
void Paint(HWND group) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(group, &paint);
  RECT frame;
  GetClientRect(group, &frame);
  frame.top = TextHeight(group) / 2 - 1;
  DrawBevel(dc, frame, EDGE_ETCHED, BF_RECT, LayoutDpi(group));
  EndPaint(group, &paint);
}

// The designer's arrangement: columns of equal width 8 pixels in from the
// left, the row below a line of text and 5 pixels above the bottom (at 96
// DPI, scaled as the window is).
void ArrangeItems(HWND group) {
  const int dpi = LayoutDpi(group);
  RECT client;
  GetClientRect(group, &client);
  int columns = 0;
  while (RadioGroupItem(group, columns)) ++columns;
  if (columns == 0) return;
  const int width = (client.right - ScaledToDpi(10, dpi)) / columns;
  const int textHeight = TextHeight(group);
  const int height = client.bottom - textHeight - ScaledToDpi(5, dpi);
  for (int i = 0; i < columns; ++i) {
    SetWindowPos(RadioGroupItem(group, i), nullptr, ScaledToDpi(8, dpi) + i * width,
                 textHeight + ScaledToDpi(1, dpi), width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

LRESULT CALLBACK GroupProc(HWND group, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFONT:
      SetWindowLongPtrW(group, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
      for (int i = 0; HWND item = RadioGroupItem(group, i); ++i) {
        SendMessageW(item, WM_SETFONT, wParam, lParam);
      }
      ArrangeItems(group);
      if (lParam) InvalidateRect(group, nullptr, TRUE);
      return 0;
    case WM_SIZE:
      ArrangeItems(group);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(FontOf(group));
    case WM_PAINT:
      Paint(group);
      return 0;
    case WM_COMMAND:
      if (HIWORD(wParam) == BN_CLICKED) MoveTabStop(group);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(group, message, wParam, lParam);
}

}  // namespace

const wchar_t* RadioGroupClass() {
  RegisterWindowClass(kClassName, GroupProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  return kClassName;
}

void SetRadioGroupItems(HWND group, std::span<const std::wstring> items) {
  int index = 0;
  for (const std::wstring& text : items) {
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (index == 0 ? WS_GROUP : 0);
    HWND item = CreateWindowExW(0, L"BUTTON", text.c_str(), style, 0, 0, 0, 0, group,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstItemId + index)),
                                GetModuleHandleW(nullptr), nullptr);
    SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(group)), FALSE);
    ++index;
  }
  ArrangeItems(group);
  MoveTabStop(group);
}

HWND RadioGroupItem(HWND group, int index) {
  return index < 0 ? nullptr : GetDlgItem(group, kFirstItemId + index);
}

int RadioGroupItemIndex(HWND group) {
  for (int i = 0; HWND item = RadioGroupItem(group, i); ++i) {
    if (SendMessageW(item, BM_GETCHECK, 0, 0) == BST_CHECKED) return i;
  }
  return -1;
}

void SetRadioGroupItemIndex(HWND group, int index) {
  for (int i = 0; HWND item = RadioGroupItem(group, i); ++i) {
    SendMessageW(item, BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  MoveTabStop(group);
}

void EnableRadioGroup(HWND group, bool enabled) {
  EnableWindow(group, enabled);
  for (int i = 0; HWND item = RadioGroupItem(group, i); ++i) EnableWindow(item, enabled);
}

}  // namespace qf
