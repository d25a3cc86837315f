#include "ui/window_position.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

TEST(CentredOnScreen, CentresAndKeepsTheTopLeftEdgeInTheWorkArea) {
  struct Case {
    const char* what;
    WindowSize size;
    ScreenArea screen, workArea;
    ScreenPoint at;
  };
  const Case cases[] = {
      {"centred", {242, 76}, {0, 0, 1024, 768}, {0, 0, 1024, 728}, {391, 346}},
      {"odd spare pixels round down", {243, 77}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, {390, 345}},
      {"on a screen that does not start at 0", {242, 76}, {1920, -200, 1024, 768}, {1920, -200, 1024, 768}, {2311, 146}},
      {"wider and taller than the screen", {1200, 900}, {0, 0, 1024, 768}, {0, 0, 1024, 728}, {0, 0}},
      {"below a task bar at the top and right of one on the left", {1200, 900}, {0, 0, 1024, 768}, {60, 40, 964, 728}, {60, 40}},
  };
  for (const Case& c : cases) {
    const ScreenPoint at = CentredOnScreen(c.size, c.screen, c.workArea);
    EXPECT_EQ(at.x, c.at.x) << c.what;
    EXPECT_EQ(at.y, c.at.y) << c.what;
  }
}

TEST(CentredIn, OverhangsAnAreaSmallerThanTheWindow) {
  // An information window over a settings window, and over a smaller one.
  const ScreenPoint over = CentredIn({300, 200}, {100, 50, 330, 350});
  EXPECT_EQ(over.x, 115);
  EXPECT_EQ(over.y, 125);
  const ScreenPoint overhanging = CentredIn({300, 200}, {10, 20, 100, 50});
  EXPECT_EQ(overhanging.x, -90);
  EXPECT_EQ(overhanging.y, -55);
}

}  // namespace
}  // namespace qf
