#include "ui/window_position.h"

#include <algorithm>

namespace qf {

ScreenPoint CentredOnScreen(WindowSize size, ScreenArea screen, ScreenArea workArea) {
  const int left = screen.left + (screen.width - size.width) / 2;
  const int top = screen.top + (screen.height - size.height) / 2;
  return {std::max(left, workArea.left), std::max(top, workArea.top)};
}

}  // namespace qf
