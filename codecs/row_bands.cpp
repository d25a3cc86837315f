#include "codecs/row_bands.h"

#include <algorithm>
#include <cstddef>

#include "codecs/picture_budget.h"
#include "codecs/raster_alpha.h"

namespace qf {

RowBands::RowBands(BgraRaster& band, RowReceiver& receiver, PixelSize frame, bool mayBeTranslucent,
                   int rowsPerBand)
    : band_(band),
      receiver_(receiver),
      frameHeight_(frame.height),
      rowsPerBand_(std::min(rowsPerBand, frame.height)),
      mayBeTranslucent_(mayBeTranslucent) {
  CheckPictureFitsBudget(frame.width, rowsPerBand_);
  receiver_.frameSize(frame);
  PrepareRaster(band_, frame.width, rowsPerBand_);
}

std::uint8_t* RowBands::next() const {
  return band_.pixels.data() + std::size_t{4} * static_cast<std::size_t>(band_.width) * inBand_;
}

int RowBands::room() const { return std::min(rowsPerBand_ - inBand_, frameHeight_ - nextRow()); }

void RowBands::filled(int rows) noexcept {
  inBand_ += rows;
  if (inBand_ < rowsPerBand_ && !done()) return;
  band_.height = inBand_;
  band_.opaque = !mayBeTranslucent_ || AllAlphaOpaque(band_);
  receiver_.rows(band_, bandFirst_);
  bandFirst_ += inBand_;
  inBand_ = 0;
}

}  // namespace qf
