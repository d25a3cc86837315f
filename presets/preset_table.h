#pragma once

#include <string>

namespace qf {

constexpr int kPresetCount = 6;

// One size preset as the user keeps it. The size texts stay as typed
// ("0600" keeps its zero); they become numbers only where one is needed.
struct Preset {
  bool shortcutOn = false;
  std::string heightText = "0000";
  std::string widthText = "0000";
  int colorIndex = 0;  // 0 white, 1 black, -1 neither chosen
};

// Colour indexes are kept within the two choices, -1 meaning none.
constexpr int ClampColorIndex(long long index) {
  return index < -1 ? -1 : index > 1 ? 1 : static_cast<int>(index);
}

// What a size field takes as typed: digits, and backspace, escape and
// enter, which edit or leave the field. Anything else is refused with a box.
constexpr bool SizeFieldAccepts(char32_t typed) {
  return (typed >= U'0' && typed <= U'9') || typed == 8 || typed == 27 || typed == 13;
}

// The six presets wherever they live: a plain array in the core, the
// settings window's row controls in the program.
class PresetTable {
 public:
  virtual ~PresetTable() = default;
  // n is the preset number, 1 to kPresetCount.
  virtual Preset preset(int n) const = 0;
  // Stores the colour index clamped to -1..1.
  virtual void setPreset(int n, const Preset& preset) = 0;
};

class PresetArray final : public PresetTable {
 public:
  Preset preset(int n) const override { return presets_[n - 1]; }
  void setPreset(int n, const Preset& preset) override {
    presets_[n - 1] = preset;
    presets_[n - 1].colorIndex = ClampColorIndex(preset.colorIndex);
  }

 private:
  Preset presets_[kPresetCount];
};

}  // namespace qf
