#pragma once

#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "app/batch_run.h"
#include "conversion/picture_converter.h"
#include "presets/preset_table.h"

namespace qf {

// The settings window, and the program's main window. Its rows hold the
// six presets; in batch mode it is created hidden and runs the batch from
// its creation.
class TF_main : public QWidget, public PresetTable, public BatchHost {
  Q_OBJECT

 public:
  // `arguments` are the command-line arguments after the program's path:
  // none for settings mode, the preset and the pictures for batch mode.
  // FormCreate runs inside the constructor; a failure in it goes to the
  // application's error handler and the window is still made.
  explicit TF_main(std::vector<std::string> arguments, QWidget* parent = nullptr);
  ~TF_main() override;

  // PresetTable: the rows' controls, found by their composed names.
  Preset preset(int n) const override;
  void setPreset(int n, const Preset& preset) override;

  // BatchHost
  const PresetTable& presetRows() const override { return *this; }
  void setOutputSize(std::int32_t height, std::int32_t width) override;
  void SubResize(const std::string& S, std::int32_t i, const std::string& sExt,
                 std::uint32_t cBC) override;
  std::unique_ptr<ProgressView> createProgress() override;
  void requestEnd() override;

 private:
  std::vector<std::string> arguments_;
  std::int32_t iOutPictH = 0;
  std::int32_t iOutPictW = 0;
  PictureConverter converter_;
};

extern TF_main* F_main;

}  // namespace qf
