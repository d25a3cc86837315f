#include "ui/win32/dpi.h"

#include <algorithm>

#include "ui/dpi_scale.h"

namespace qf {
namespace {

constexpr wchar_t kLayoutDpiProperty[] = L"QfLayoutDpi";

// Functions Windows has only from 10 (1607) on, looked up so that the
// program still starts on older systems.
template <typename Function>
Function* User32Function(const char* name) {
  return reinterpret_cast<Function*>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

int WindowDpi(HWND window) {
  static auto* const getDpiForWindow = User32Function<UINT WINAPI(HWND)>("GetDpiForWindow");
  if (getDpiForWindow) {
    if (const UINT dpi = getDpiForWindow(window)) return static_cast<int>(dpi);
  }
  HDC dc = GetDC(window);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(window, dc);
  return dpi > 0 ? dpi : kLayoutDpi;
}

SIZE OuterSizeAtDpi(SIZE client, DWORD style, DWORD exStyle, int dpi) {
  static auto* const adjustForDpi =
      User32Function<BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
  RECT outer = {0, 0, client.cx, client.cy};
  if (adjustForDpi) {
    adjustForDpi(&outer, style, FALSE, exStyle, static_cast<UINT>(dpi));
  } else {
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  }
  return {outer.right - outer.left, outer.bottom - outer.top};
}

int LayoutDpi(HWND window) {
  HWND topLevel = GetAncestor(window, GA_ROOT);
  const auto dpi = reinterpret_cast<INT_PTR>(GetPropW(topLevel ? topLevel : window, kLayoutDpiProperty));
  return dpi > 0 ? static_cast<int>(dpi) : WindowDpi(window);
}

void SetLayoutDpi(HWND topLevel, int dpi) {
  SetPropW(topLevel, kLayoutDpiProperty, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(dpi)));
}

void RemoveLayoutDpi(HWND topLevel) { RemovePropW(topLevel, kLayoutDpiProperty); }

void DrawBevel(HDC dc, RECT rect, UINT edge, UINT sides, int dpi) {
  const int thickness = std::max(1, dpi / kLayoutDpi);
  // Each of DrawEdge's lines is one pixel: the outer line's pixels first,
  // moving inwards, then the inner line's.
  for (const UINT line : {edge & BDR_OUTER, edge & BDR_INNER}) {
    if (!line) continue;
    for (int i = 0; i < thickness; ++i) {
      DrawEdge(dc, &rect, line, sides);
      if (sides & BF_LEFT) ++rect.left;
      if (sides & BF_TOP) ++rect.top;
      if (sides & BF_RIGHT) --rect.right;
      if (sides & BF_BOTTOM) --rect.bottom;
    }
  }
}

RECT ScaledRect(const ControlPlace& place, int dpi) {
  const ControlPlace at = ScaledToDpi(place, dpi);
  return {at.left, at.top, at.left + at.width, at.top + at.height};
}

}  // namespace qf
