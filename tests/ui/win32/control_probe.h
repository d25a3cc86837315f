#pragma once

#include <windows.h>

namespace qf::test {

// Where `control` sits in `window`'s client area, in pixels.
RECT PlaceIn(HWND control, HWND window);

// The font `control` draws its text with (WM_GETFONT).
LOGFONTW FontOf(HWND control);

}  // namespace qf::test
