#pragma once

#include <windows.h>

#include "ui/window_layout.h"

namespace qf {

// The DPI of the display `window` is on, as Windows 10 (1607 and later)
// tells it; before that, the system's, which is every display's there.
int WindowDpi(HWND window);

// Where `place`, a place at 96 DPI, lies at `dpi` (ScaledToDpi), as a RECT.
RECT ScaledRect(const ControlPlace& place, int dpi);

// The outer size of a window of `style` and `exStyle` whose client area is
// `client`, with the frame Windows draws at `dpi`.
SIZE OuterSizeAtDpi(SIZE client, DWORD style, DWORD exStyle, int dpi);

// The DPI that `window`'s top-level window lays its controls out at, as
// SetLayoutDpi last set it; controls that draw or arrange themselves ask
// it, so that all follow their window alike. WindowDpi until it is set.
// The window removes it with RemoveLayoutDpi as it is destroyed.
int LayoutDpi(HWND window);
void SetLayoutDpi(HWND topLevel, int dpi);
void RemoveLayoutDpi(HWND topLevel);

// DrawEdge's `edge` (BDR_* flags) on `sides` of `rect`, each of its lines
// as thick as a pixel of the layouts is whole pixels at `dpi`: one up to
// 199 %, two from 200 %, so a frame never grows past its scaled place.
void DrawBevel(HDC dc, RECT rect, UINT edge, UINT sides, int dpi);

}  // namespace qf
