#pragma once

#include <windows.h>

#include "ui/window_position.h"

namespace qf {

// A window rectangle as the portable placement functions take it.
ScreenArea AreaOf(const RECT& rect);

// The primary screen, which starts at 0, 0, whole and less its task bars.
ScreenArea PrimaryScreenArea();
ScreenArea PrimaryWorkArea();

}  // namespace qf
