#pragma once

#include <filesystem>

#include "presets/preset_table.h"
#include "ui/send_to_menu.h"
#include "ui/settings_view.h"

namespace qf {

// What the settings window does, over any toolkit's drawing of it: the
// presets live in its rows, a lamp toggle adds or removes its preset's
// Send To entry and locks or frees its row, a size field takes only
// digits, Esc and the close button save the presets and close, the
// information button opens the information window. Each handler hands a
// failure to the view's error report and the window carries on.
class SettingsPresenter final : public PresetTable {
 public:
  SettingsPresenter(SettingsView& view, std::filesystem::path settingsFile,
                    SendToMenu& sendTo = UserSendToMenu());

  // `FormCreate`: loads the presets from the settings file into the rows,
  // or writes the first-run stub. Returns false after a failure, which has
  // been reported.
  bool load();

  // `SpeedButtonClick`: the toggle of the row has flipped already.
  void toggleClicked(int toggle);
  // `EditKeyPress`: one UTF-16 unit typed into a size field; true when the
  // field may take it.
  bool characterTyped(char16_t typed);
  // Esc, with `modifiers` telling whether Shift, Ctrl or Alt are held;
  // true when the window used it.
  bool escapePressed(bool modifiers);
  void informationClicked();  // `BitBtn1Click`
  void closeClicked();        // `BitBtn2Click`

  // PresetTable: the rows' controls.
  Preset preset(int n) const override;
  void setPreset(int n, const Preset& preset) override;

 private:
  void applyRowState(int n);
  void lockSizeFields(int n, bool locked);
  template <class Handler>
  bool run(Handler&& handler);

  SettingsView& view_;
  std::filesystem::path settingsFile_;
  SendToMenu& sendTo_;
};

}  // namespace qf
