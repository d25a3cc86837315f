#pragma once

#include <windows.h>

#include <filesystem>
#include <map>
#include <optional>

#include "app/win32/gdi_objects.h"
#include "presets/preset_table.h"
#include "presets/settings_file.h"
#include "ui/win32/form.h"
#include "ui/win32/image_list.h"

namespace qf {

// The settings window, the program's main window in settings mode: six
// preset rows whose controls hold the presets, found by their composed
// names, an information button and a close button that saves. Destroying
// the window ends the thread's event loop.
class TF_main final : public Form, public PresetTable {
 public:
  // Makes the window, hidden, with its controls, and runs FormCreate, which
  // loads the presets from `settingsFile`; a failure there goes to the
  // error box and the window is still made.
  explicit TF_main(std::filesystem::path settingsFile = SettingsFilePath());
  ~TF_main() override;

  // Shows the window centred on the desktop.
  void Show();

  // PresetTable: the row controls of preset n.
  Preset preset(int n) const override;
  void setPreset(int n, const Preset& preset) override;

  // Event handlers; each hands a failure to the error box.
  void FormCreate();
  void SpeedButtonClick(HWND Sender);
  // `Key` is the typed character; it becomes 0 when the field must not
  // receive it.
  void EditKeyPress(HWND Sender, wchar_t& Key);
  void BitBtn1Click(HWND Sender);
  void BitBtn2Click(HWND Sender);

  // Esc anywhere in the window is the close button's, as its cancel key.
  bool preTranslate(MSG& message) override;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::optional<LRESULT> handleControlMessage(HWND control, UINT message, WPARAM wParam,
                                              LPARAM lParam) override;

 private:
  enum class FieldBackground { kWindow, kWhite, kButtonFace };

  void CreateControls();
  void AddToggleHint(HWND toggle);
  void ApplyRowState(int n);
  // The lit lamp while the toggle is down, the unlit one while it is up.
  void DrawLamp(HWND toggle);
  // Locked size fields are disabled on the button face; free ones are white.
  void LockSizeFields(int n, bool locked);
  void SetFieldBackground(HWND field, FieldBackground background);
  // The brush for a size field's background; none for other controls.
  HBRUSH FieldBrush(HWND control, HDC dc) const;

  std::filesystem::path settingsFile_;
  UniqueFont windowFont_;
  UniqueFont headingFont_;
  UniqueFont fieldFont_;
  ImageList ImageList1;
  HWND tooltip_ = nullptr;
  std::map<HWND, FieldBackground> fieldBackgrounds_;
};

// The settings window while it is the main window.
extern TF_main* F_main;

// Settings mode: makes F_main, shows it and handles messages until it is
// closed. Returns the exit status.
int RunSettingsWindow();

}  // namespace qf
