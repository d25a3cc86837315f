#include "ui/settings_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace qf {
namespace {

TEST(SettingsLayout, EveryControlHasItsOwnNameAndSitsInsideTheWindow) {
  const WindowLayout& window = SettingsWindowLayout();
  std::set<std::string_view> names;
  for (const ControlLayout& control : window.controls) {
    EXPECT_TRUE(names.insert(control.name).second) << control.name;
    EXPECT_GE(control.place.left, 0) << control.name;
    EXPECT_GE(control.place.top, 0) << control.name;
    EXPECT_LE(control.place.left + control.place.width, window.client.width) << control.name;
    EXPECT_LE(control.place.top + control.place.height, window.client.height) << control.name;
    EXPECT_EQ(control.font.face, "Tahoma") << control.name;
  }
  EXPECT_EQ(names.size(), 35u);
}

TEST(SettingsLayout, KeyboardWalksFieldsThenCloseInfoThenColours) {
  const WindowLayout& window = SettingsWindowLayout();
  std::vector<std::string_view> walk(window.controls.size());
  size_t stops = 0;
  for (const ControlLayout& control : window.controls) {
    if (control.tabOrder < 0) continue;
    ASSERT_LT(static_cast<size_t>(control.tabOrder), walk.size()) << control.name;
    EXPECT_TRUE(walk[control.tabOrder].empty()) << control.name;
    walk[control.tabOrder] = control.name;
    ++stops;
  }
  walk.resize(stops);
  const std::vector<std::string_view> expected{
      "Edit1",       "Edit2",       "Edit3",       "Edit4",       "Edit5",
      "Edit6",       "Edit7",       "Edit8",       "Edit9",       "Edit10",
      "Edit11",      "Edit12",      "BitBtn2",     "BitBtn1",     "RadioGroup1",
      "RadioGroup2", "RadioGroup3", "RadioGroup4", "RadioGroup5", "RadioGroup6"};
  EXPECT_EQ(walk, expected);
}

TEST(SettingsLayout, EachPresetsControlsShareItsRow) {
  const auto& controls = SettingsWindowLayout().controls;
  for (int n = 1; n <= 6; ++n) {
    const PresetControls row = PresetControlsOf(n);
    const int top = 32 + 39 * (n - 1);
    for (int control : {row.toggle, row.height, row.times, row.width, row.colour}) {
      EXPECT_EQ(controls[control].place.top, top) << controls[control].name;
    }
    EXPECT_EQ(controls[row.toggle].name, "SpeedButton" + std::to_string(n));
    EXPECT_EQ(controls[row.height].name, "Edit" + std::to_string(2 * n - 1));
    EXPECT_EQ(controls[row.width].name, "Edit" + std::to_string(2 * n));
    EXPECT_EQ(controls[row.colour].name, "RadioGroup" + std::to_string(n));
  }
}

}  // namespace
}  // namespace qf
