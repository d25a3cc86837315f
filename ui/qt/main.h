#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/converting_batch_host.h"
#include "ui/settings_presenter.h"
#include "ui/settings_view.h"

class QKeyEvent;

namespace qf {

class ImageList;

// The settings window, and the program's main window: Qt's controls made
// from SettingsWindowLayout(), held in the table's order, their events
// handed to the SettingsPresenter. In batch mode it is created hidden and
// runs the batch from its creation.
class TF_main : public QWidget, public ConvertingBatchHost, private SettingsView {
  Q_OBJECT

 public:
  // `arguments` are the command-line arguments after the program's path:
  // none for settings mode, the preset and the pictures for batch mode;
  // `settingsFile` is QF.ini beside the program (SettingsFilePath) or, in
  // tests, anywhere. The presets are loaded inside the constructor; a
  // failure there goes to the application's error handler and the window
  // is still made. The batch goes on with `headStart` where that converts
  // the same batch.
  TF_main(std::vector<std::string> arguments, std::filesystem::path settingsFile,
          std::unique_ptr<PictureTurns> headStart = nullptr, QWidget* parent = nullptr);
  ~TF_main() override;

  // BatchHost, beside the conversion
  const PresetTable& presetRows() const override { return presenter_; }
  std::unique_ptr<ProgressView> createProgress() override;
  void requestEnd() override;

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

  std::vector<std::string> arguments_;
  SettingsPresenter presenter_;
  ImageList* lamps_ = nullptr;
  std::vector<QWidget*> controls_;  // by row of the layout table
};

}  // namespace qf
