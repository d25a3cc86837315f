#pragma once

#include <cstdint>

#include "app/batch_run.h"
#include "app/turn_conversion.h"

namespace qf {

// What the batch run needs of the program on Windows: the presets as loaded
// at start, the fit box size (iOutPictH, iOutPictW), the conversion and the
// progress window, a window of its own (the batch shows no main window).
class WindowsBatchHost final : public BatchHost {
 public:
  explicit WindowsBatchHost(const PresetTable& presets);

  const PresetTable& presetRows() const override { return presets_; }
  void setOutputSize(std::int32_t height, std::int32_t width) override;
  void SubResize(const std::string& S, std::int32_t i, const std::string& sExt,
                 std::uint32_t cBC) override;
  void startConvertingAhead(const std::vector<std::string>& pictures, std::uint32_t cBC,
                            ProgressView& progress) override;
  void stopConvertingAhead() override;
  std::unique_ptr<ProgressView> createProgress() override;
  // Posts the end to the thread's message loop, which stops once the
  // messages already queued are handled.
  void requestEnd() override;

 private:
  const PresetTable& presets_;
  std::int32_t iOutPictH = 0;
  std::int32_t iOutPictW = 0;
  TurnConversion conversion_;
};

}  // namespace qf
