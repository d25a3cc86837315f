#pragma once

#include <QImage>

#include "platform/picture_decoder.h"
#include "platform/picture_format.h"

namespace qf {

// Decodes the formats without a decoder of our own through Qt's image
// readers: the first frame, pixels as stored (no orientation applied).
class QtPictureDecoder final : public PictureDecoder {
 public:
  // Decodes at once, so size() is the size of the frame delivered; throws
  // AppError on bad data or a picture too large for the memory budget.
  QtPictureDecoder(std::span<const std::uint8_t> bytes, PictureFormat format);

  PixelSize size() const override;
  void decode(PixelSize atLeast, BgraRaster& out) override;

 private:
  void read();

  std::span<const std::uint8_t> bytes_;
  PictureFormat format_;
  QImage image_;  // Format_ARGB32 (straight alpha); dropped once copied out
  bool mayHaveAlpha_ = false;  // as decoded, before the conversion
  PixelSize size_;
};

}  // namespace qf
