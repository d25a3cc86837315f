#include "ui/settings_presenter.h"

#include <utility>

#include "base/messages.h"
#include "presets/settings_file.h"
#include "ui/settings_layout.h"

namespace qf {
namespace {

// The preset whose row holds `control`; 0 for none.
int PresetOfControl(int control) {
  for (int n = 1; n <= kPresetCount; ++n) {
    const PresetControls row = PresetControlsOf(n);
    if (control >= row.toggle && control <= row.colour) return n;
  }
  return 0;
}

bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

SettingsPresenter::SettingsPresenter(SettingsView& view, std::filesystem::path settingsFile,
                                     SendToMenu& sendTo)
    : view_(view), settingsFile_(std::move(settingsFile)), sendTo_(sendTo) {}

template <class Handler>
bool SettingsPresenter::run(Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
    return true;
  } catch (...) {
    view_.reportError(std::current_exception());
    return false;
  }
}

bool SettingsPresenter::load() {
  return run([this] {
    if (LoadPresets(*this, settingsFile_)) {
      for (int n = 1; n <= kPresetCount; ++n) applyRowState(n);
    }
  });
}

void SettingsPresenter::applyRowState(int n) {
  const PresetControls row = PresetControlsOf(n);
  const bool down = view_.isDown(row.toggle);
  view_.showLamp(row.toggle, down ? kLitLamp : kUnlitLamp);
  lockSizeFields(n, down);
}

void SettingsPresenter::lockSizeFields(int n, bool locked) {
  const PresetControls row = PresetControlsOf(n);
  for (int field : {row.height, row.width}) {
    view_.enableControl(field, !locked);
    view_.setFieldLocked(field, locked);
  }
}

void SettingsPresenter::toggleClicked(int toggle) {
  run([this, toggle] {
    const int n = PresetOfControl(toggle);
    const PresetControls row = PresetControlsOf(n);
    const bool locked = view_.isDown(row.toggle);
    view_.showLamp(row.toggle, locked ? kLitLamp : kUnlitLamp);
    const std::string height = view_.text(row.height);
    const std::string width = view_.text(row.width);
    if (locked) {
      sendTo_.add(n, height, width);
    } else {
      sendTo_.remove(height, width);
    }
    lockSizeFields(n, locked);
    view_.enableControl(row.colour, !locked);
  });
}

bool SettingsPresenter::characterTyped(char16_t typed) {
  if (SizeFieldAccepts(typed)) return true;
  // A character beyond the first plane comes in two halves: one box.
  if (!IsLowSurrogate(typed)) {
    run([this] { view_.showErrorBox(MessageOf(Notice::kErrorTitle), MessageOf(Notice::kDigitsOnly)); });
  }
  return false;
}

bool SettingsPresenter::escapePressed(bool modifiers) {
  if (modifiers) return false;
  closeClicked();
  return true;
}

void SettingsPresenter::informationClicked() {
  run([this] { view_.openInformationWindow(); });
}

void SettingsPresenter::closeClicked() {
  run([this] {
    SavePresets(*this, settingsFile_);
    view_.closeWindow();
  });
}

Preset SettingsPresenter::preset(int n) const {
  const PresetControls row = PresetControlsOf(n);
  Preset preset;
  preset.shortcutOn = view_.isDown(row.toggle);
  preset.heightText = view_.text(row.height);
  preset.widthText = view_.text(row.width);
  preset.colorIndex = view_.itemIndex(row.colour);
  return preset;
}

void SettingsPresenter::setPreset(int n, const Preset& preset) {
  const PresetControls row = PresetControlsOf(n);
  view_.setDown(row.toggle, preset.shortcutOn);
  view_.setText(row.height, preset.heightText);
  view_.setText(row.width, preset.widthText);
  view_.setItemIndex(row.colour, ClampColorIndex(preset.colorIndex));
}

}  // namespace qf
