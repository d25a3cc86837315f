#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/batch_run.h"
#include "app/picture_turns.h"
#include "codecs/picture_decoder.h"

namespace qf {

// The conversion half of a batch host, the same in both editions: it keeps
// the fit box (iOutPictH, iOutPictW) and, between startConvertingAhead and
// stopConvertingAhead, converts the batch's pictures (ahead on worker
// threads where there is more than one processor) and puts each on disk at
// its turn, SubResize. The edition adds the presets, the progress window
// and the end.
class ConvertingBatchHost : public BatchHost {
 public:
  // `headStart`, when given, is a batch that started converting before the
  // host was made; startConvertingAhead goes on with it when it asks for
  // the same batch, and stops it otherwise.
  explicit ConvertingBatchHost(PictureOpener openPicture,
                               std::unique_ptr<PictureTurns> headStart = nullptr);

  void setOutputSize(std::int32_t height, std::int32_t width) override;
  // S must be the batch's next picture; throws std::logic_error outside
  // startConvertingAhead and stopConvertingAhead.
  void SubResize(const std::string& S, std::int32_t i, const std::string& sExt,
                 std::uint32_t cBC) override;
  // One worker per usable processor as far as the memory budget goes.
  void startConvertingAhead(const std::vector<std::string>& pictures, std::uint32_t cBC,
                            ProgressView& progress) override;
  // Nothing of what SubResize did not take reaches the disk.
  void stopConvertingAhead() override;

 private:
  std::int32_t iOutPictH = 0;
  std::int32_t iOutPictW = 0;
  PictureOpener openPicture_;
  std::unique_ptr<PictureTurns> headStart_;
  std::unique_ptr<PictureTurns> turns_;  // while converting ahead
};

}  // namespace qf
