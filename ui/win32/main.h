#pragma once

#include <windows.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/win32/gdi_objects.h"
#include "presets/settings_file.h"
#include "ui/settings_presenter.h"
#include "ui/settings_view.h"
#include "ui/window_layout.h"
#include "ui/win32/form.h"
#include "ui/win32/image_list.h"

namespace qf {

// The settings window, the program's main window in settings mode: the
// controls of SettingsWindowLayout(), held in the table's order, their
// messages handed to the SettingsPresenter. Destroying the window ends the
// thread's event loop.
class TF_main final : public Form, private SettingsView {
 public:
  // Makes the window, hidden, with its controls, and loads the presets from
  // `settingsFile`; a failure there goes to the error box and the window is
  // still made.
  explicit TF_main(std::filesystem::path settingsFile = SettingsFilePath());
  ~TF_main() override;

  // Shows the window centred on the desktop.
  void Show();

  // The presets as the rows hold them.
  const PresetTable& presets() const { return presenter_; }

  // Esc anywhere in the window is the close button's, as its cancel key.
  bool preTranslate(MSG& message) override;

 protected:
  LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::optional<LRESULT> handleControlMessage(HWND control, UINT message, WPARAM wParam,
                                              LPARAM lParam) override;

 private:
  enum class FieldBackground { kWindow, kWhite, kButtonFace };

  void dpiChanged() override;
  void createControls();
  HWND makeControl(const ControlLayout& layout);
  HFONT fontOf(const ControlFont& font);
  void addToggleHint(HWND toggle, std::string_view hint);
  // The row of the layout table that `control` was made from; -1 for none.
  int rowOf(HWND control) const;
  // The brush for a size field's background; none for other controls.
  HBRUSH fieldBrush(HWND control, HDC dc) const;

  // SettingsView
  std::string text(int field) const override;
  void setText(int field, const std::string& text) override;
  bool isDown(int toggle) const override;
  void setDown(int toggle, bool down) override;
  void showLamp(int toggle, int lamp) override;
  int itemIndex(int choice) const override;
  void setItemIndex(int choice, int index) override;
  void enableControl(int control, bool enabled) override;
  void setFieldLocked(int field, bool locked) override;
  void showErrorBox(std::string_view title, std::string_view text) override;
  void openInformationWindow() override;
  void closeWindow() override;
  void reportError(std::exception_ptr error) override;

  SettingsPresenter presenter_;
  std::map<std::pair<std::string_view, int>, UniqueFont> fonts_;
  ImageList ImageList1;
  HWND tooltip_ = nullptr;
  std::vector<std::wstring> hints_;  // the tooltip keeps pointers to these
  std::vector<HWND> controls_;       // by row of the layout table
  std::vector<FieldBackground> backgrounds_;  // by row; size fields only
  std::vector<int> lamps_;                    // by row; the lamp each toggle shows
};

// Settings mode: makes the settings window, shows it and handles messages
// until it is closed. Returns the exit status.
int RunSettingsWindow();

}  // namespace qf
