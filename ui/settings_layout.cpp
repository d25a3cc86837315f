#include "ui/settings_layout.h"

#include <array>

#include "presets/preset_table.h"

namespace qf {
namespace {

constexpr ControlFont kWindowFont{kWindowFace, 11};
constexpr ControlFont kHeadingFont{kWindowFace, 12};
constexpr ControlFont kFieldFont{kWindowFace, 21};

constexpr std::string_view kColours[] = {"白", "黒"};
constexpr std::string_view kToggleHint =
    "ショートカット制御ボタンです。 Onで右クリックの「送る」に表示します。";

constexpr ControlLayout Toggle(std::string_view name, int top) {
  return {name, ControlKind::kLampToggle, {17, top, 33, 33}, {}, kWindowFont, -1, {}, kToggleHint};
}
constexpr ControlLayout Field(std::string_view name, int left, int top, int tabOrder) {
  return {name, ControlKind::kSizeField, {left, top, 65, 33}, "0000", kFieldFont, tabOrder};
}
constexpr ControlLayout Times(std::string_view name, int top) {
  return {name, ControlKind::kLabel, {127, top, 15, 25}, "×", kFieldFont};
}
constexpr ControlLayout Colour(std::string_view name, int top, int tabOrder) {
  return {name, ControlKind::kColourChoice, {219, top, 80, 33}, {}, kWindowFont, tabOrder, kColours};
}

// Keyboard order: the size fields row by row, the close button, the
// information button, the colour choices.
constexpr std::array kControls = {
    Toggle("SpeedButton1", 32),  Field("Edit1", 56, 32, 0),   Times("Label1", 32),
    Field("Edit2", 148, 32, 1),  Colour("RadioGroup1", 32, 14),
    Toggle("SpeedButton2", 71),  Field("Edit3", 56, 71, 2),   Times("Label2", 71),
    Field("Edit4", 148, 71, 3),  Colour("RadioGroup2", 71, 15),
    Toggle("SpeedButton3", 110), Field("Edit5", 56, 110, 4),  Times("Label3", 110),
    Field("Edit6", 148, 110, 5), Colour("RadioGroup3", 110, 16),
    Toggle("SpeedButton4", 149), Field("Edit7", 56, 149, 6),  Times("Label4", 149),
    Field("Edit8", 148, 149, 7), Colour("RadioGroup4", 149, 17),
    Toggle("SpeedButton5", 188), Field("Edit9", 56, 188, 8),  Times("Label5", 188),
    Field("Edit10", 148, 188, 9), Colour("RadioGroup5", 188, 18),
    Toggle("SpeedButton6", 227), Field("Edit11", 56, 227, 10), Times("Label6", 227),
    Field("Edit12", 148, 227, 11), Colour("RadioGroup6", 227, 19),
    ControlLayout{"Label7", ControlKind::kLabel, {60, 12, 47, 14}, "縦（Pixel)", kHeadingFont},
    ControlLayout{"Label8", ControlKind::kLabel, {150, 12, 47, 14}, "横（Pixel)", kHeadingFont},
    ControlLayout{"Label9", ControlKind::kLabel, {219, 12, 56, 14}, "ベースカラー", kHeadingFont},
    ControlLayout{"BitBtn1", ControlKind::kButton, {17, 266, 33, 39}, "inf", kWindowFont, 13},
    ControlLayout{"BitBtn2", ControlKind::kButton, {56, 266, 243, 39}, "閉じる", kWindowFont, 12},
};

constexpr bool RowsWhereTheirIndexesSay() {
  for (int n = 1; n <= kPresetCount; ++n) {
    const PresetControls row = PresetControlsOf(n);
    if (kControls[row.toggle].kind != ControlKind::kLampToggle ||
        kControls[row.height].kind != ControlKind::kSizeField ||
        kControls[row.width].kind != ControlKind::kSizeField ||
        kControls[row.times].kind != ControlKind::kLabel ||
        kControls[row.colour].kind != ControlKind::kColourChoice ||
        kControls[row.height].place.left > kControls[row.width].place.left) {
      return false;
    }
  }
  return kControls[kInformationButton].name == "BitBtn1" &&
         kControls[kCloseButton].name == "BitBtn2";
}
static_assert(RowsWhereTheirIndexesSay());

constexpr WindowLayout kWindow{"F_main", "Quadrafit", {324, 322}, kWindowFont, kControls};

}  // namespace

const WindowLayout& SettingsWindowLayout() { return kWindow; }

}  // namespace qf
