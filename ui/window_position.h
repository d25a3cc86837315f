#pragma once

#include "ui/window_layout.h"

namespace qf {

// A rectangle of the screen, in pixels.
struct ScreenArea {
  int left;
  int top;
  int width;
  int height;
};

struct ScreenPoint {
  int x;
  int y;
};

// Where the top-left corner of a window of `size` goes so that it stands
// centred on `area` (which it may overhang on any side).
ScreenPoint CentredIn(WindowSize size, ScreenArea area);

// Where the top-left corner of a window of `size` goes so that it stands
// centred on `screen`, moved right and down where that would put it above
// or left of `workArea` (the screen less its task bars), so that the
// window's top-left edge stays in view. The progress window stands there,
// as the batch runs before any other window exists to centre it over.
ScreenPoint CentredOnScreen(WindowSize size, ScreenArea screen, ScreenArea workArea);

}  // namespace qf
