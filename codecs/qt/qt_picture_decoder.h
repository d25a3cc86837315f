#pragma once

#include <QImage>

#include "codecs/picture_decoder.h"
#include "codecs/picture_format.h"

namespace qf {

// Decodes the formats without a decoder of our own through Qt's image
// readers: the first frame, pixels as stored (no orientation applied).
class QtPictureDecoder final : public PictureDecoder {
 public:
  // Reads enough to know the frame's size: the header where it is exact and
  // Qt's frame already has the raster's layout (8-bit PNG, BMP and TIFF in
  // colour), so that decode() can write the frame straight into the
  // caller's raster; otherwise the whole frame, which is kept until
  // decode(). Throws AppError on bad data or a picture too large for the
  // memory budget.
  QtPictureDecoder(std::span<const std::uint8_t> bytes, PictureFormat format);

  PixelSize size() const override;
  void decode(PixelSize atLeast, BgraRaster& out) override;

 private:
  void readWhole();
  void readInto(BgraRaster& out);
  void keep(QImage image);
  void copyKeptInto(BgraRaster& out);

  std::span<const std::uint8_t> bytes_;
  PictureFormat format_;
  bool readsInPlace_ = false;  // decode() reads into the caller's raster
  QImage image_;  // the frame as Qt decoded it; dropped once copied out
  PixelSize size_;
};

}  // namespace qf
