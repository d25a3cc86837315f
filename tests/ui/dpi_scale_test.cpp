#include "ui/dpi_scale.h"

#include <gtest/gtest.h>

#include "ui/information_layout.h"
#include "ui/progress_layout.h"
#include "ui/settings_layout.h"

namespace qf {
namespace {

TEST(DpiScale, RoundsToTheNearestPixelWithHalvesAwayFromZero) {
  struct Case {
    int pixels, dpi, scaled;
  };
  // Unchanged at the layouts' own DPI; halves round up (25.5, 16.5, 2.5,
  // 80.5); below zero as MulDiv rounds; below 96 DPI too (0.75, 2.25).
  const Case cases[] = {
      {17, 96, 17},
      {324, 96, 324},
      {17, 144, 26},
      {11, 144, 17},
      {13, 144, 20},
      {322, 144, 483},
      {322, 192, 644},
      {13, 192, 26},
      {1, 120, 1},
      {2, 120, 3},
      {3, 120, 4},
      {-3, 144, -5},
      {-1, 120, -1},
      {0, 144, 0},
      {46, 168, 81},
      {1, 72, 1},
      {3, 72, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaledToDpi(c.pixels, c.dpi), c.scaled) << c.pixels << " at " << c.dpi;
  }
}

TEST(DpiScale, ScalesEachEdgeOfAPlaceAndASize) {
  const ControlPlace scaled = ScaledToDpi(ControlPlace{17, 266, 33, 39}, 144);
  EXPECT_EQ(scaled.left, 26);
  EXPECT_EQ(scaled.top, 399);
  EXPECT_EQ(scaled.width, 50);   // 49.5
  EXPECT_EQ(scaled.height, 59);  // 58.5
  const WindowSize client = ScaledToDpi(WindowSize{308, 196}, 120);
  EXPECT_EQ(client.width, 385);
  EXPECT_EQ(client.height, 245);
}

// Rounding each edge apart could push a control past the window's edge;
// at every scale Windows offers, and some between, none leaves it.
TEST(DpiScale, NoControlLeavesItsWindowAtAnyScale) {
  for (const WindowLayout* window :
       {&SettingsWindowLayout(), &InformationWindowLayout(), &ProgressWindowLayout()}) {
    for (int dpi = 72; dpi <= 480; dpi += 6) {
      const WindowSize client = ScaledToDpi(window->client, dpi);
      for (const ControlLayout& control : window->controls) {
        const ControlPlace place = ScaledToDpi(control.place, dpi);
        EXPECT_LE(place.left + place.width, client.width) << control.name << " at " << dpi;
        EXPECT_LE(place.top + place.height, client.height) << control.name << " at " << dpi;
      }
    }
  }
}

}  // namespace
}  // namespace qf
