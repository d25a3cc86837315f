#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/converting_batch_host.h"
#include "presets/preset_table.h"

class QChar;
class QKeyEvent;
class QToolButton;

namespace qf {

// The settings window, and the program's main window. Its rows hold the
// six presets; in batch mode it is created hidden and runs the batch from
// its creation.
class TF_main : public QWidget, public PresetTable, public ConvertingBatchHost {
  Q_OBJECT

 public:
  // `arguments` are the command-line arguments after the program's path:
  // none for settings mode, the preset and the pictures for batch mode;
  // `settingsFile` is QF.ini beside the program (SettingsFilePath) or, in
  // tests, anywhere. FormCreate runs inside the constructor; a failure in
  // it goes to the application's error handler and the window is still
  // made. The batch goes on with `headStart` where that converts the same
  // batch.
  TF_main(std::vector<std::string> arguments, std::filesystem::path settingsFile,
          std::unique_ptr<PictureTurns> headStart = nullptr, QWidget* parent = nullptr);
  ~TF_main() override;

  // PresetTable: the rows' controls, found by their composed names.
  Preset preset(int n) const override;
  void setPreset(int n, const Preset& preset) override;

  // BatchHost, beside the conversion
  const PresetTable& presetRows() const override { return *this; }
  std::unique_ptr<ProgressView> createProgress() override;
  void requestEnd() override;

  // Event handlers; each hands a failure to the application's error box.
  void FormCreate(QObject* Sender);
  void SpeedButtonClick(QObject* Sender);
  // `Key` is the typed character; it becomes 0 when the field must not
  // receive it.
  void EditKeyPress(QObject* Sender, QChar& Key);
  void BitBtn1Click(QObject* Sender);
  void BitBtn2Click(QObject* Sender);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CreateControls();
  void ApplyRowState(int n);
  // The lit lamp while the toggle is down, the unlit one while it is up.
  void DrawLamp(QToolButton& toggle);
  // Locked size fields are disabled on the button face; free ones are white.
  void LockSizeFields(int n, bool locked);
  template <class Control>
  Control& Find(const QString& name) const;

  std::vector<std::string> arguments_;
  std::filesystem::path settingsFile_;
};

extern TF_main* F_main;

}  // namespace qf
