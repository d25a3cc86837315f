#pragma once

#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "ui/settings_presenter.h"
#include "ui/settings_view.h"

class QKeyEvent;

namespace qf {

class ImageList;

// The settings window, the program's main window in settings mode: Qt's
// controls made from SettingsWindowLayout(), held in the table's order,
// their events handed to the SettingsPresenter.
class TF_main : public QWidget, private SettingsView {
  Q_OBJECT

 public:
  // `settingsFile` is QF.ini beside the program (SettingsFilePath) or, in
  // tests, anywhere. The presets are loaded inside the constructor; a
  // failure there goes to the application's error handler and the window
  // is still made, hidden.
  explicit TF_main(std::filesystem::path settingsFile, QWidget* parent = nullptr);
  ~TF_main() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void createControls();
  void formCreate();
  template <class Control>
  Control& control(int row) const;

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
  ImageList* lamps_ = nullptr;
  std::vector<QWidget*> controls_;  // by row of the layout table
};

}  // namespace qf
