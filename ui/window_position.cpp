#include "ui/window_position.h"

#include <algorithm>

namespace qf {

ScreenPoint CentredIn(WindowSize size, ScreenArea area) {
  return {area.left + (area.width - size.width) / 2, area.top + (area.height - size.height) / 2};
}

ScreenPoint CentredOnScreen(WindowSize size, ScreenArea screen, ScreenArea workArea) {
  const ScreenPoint centred = CentredIn(size, screen);
  return {std::max(centred.x, workArea.left), std::max(centred.y, workArea.top)};
}

}  // namespace qf
