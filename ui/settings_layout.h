#pragma once

#include "ui/window_layout.h"

namespace qf {

// The settings window `TF_main`: six preset rows (lamp toggle, height field,
// "×", width field, colour choice), three headings, the information button
// `BitBtn1` and the close button `BitBtn2`.
const WindowLayout& SettingsWindowLayout();

// The rows of SettingsWindowLayout().controls that belong to preset n
// (1 to 6); the table's order is checked against these when it is built.
struct PresetControls {
  int toggle;
  int height;
  int times;
  int width;
  int colour;
};
constexpr PresetControls PresetControlsOf(int n) {
  const int first = 5 * (n - 1);
  return {first, first + 1, first + 2, first + 3, first + 4};
}

inline constexpr int kInformationButton = 33;  // BitBtn1
inline constexpr int kCloseButton = 34;        // BitBtn2

// The lamp toggles' pictures, as their image list holds them, squares of
// kLampSide pixels at 96 DPI.
inline constexpr int kLampSide = 13;
inline constexpr int kLitLamp = 0;
inline constexpr int kUnlitLamp = 1;

}  // namespace qf
