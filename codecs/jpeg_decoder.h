#pragma once

#include <memory>

#include "codecs/picture_decoder.h"

namespace qf {

// JPEG through libjpeg straight into BGRA rows, using the DCT's own scaling
// (1/8 to 8/8) when the caller will reduce the picture anyway. This is the
// path camera photos take, so it avoids every copy it can, and in bands it
// never holds more than a few rows of the frame.
class JpegDecoder final : public PictureDecoder {
 public:
  // Reads the header; throws AppError(Failure::kBadPicture) on bad data.
  explicit JpegDecoder(std::span<const std::uint8_t> bytes);
  ~JpegDecoder() override;

  PixelSize size() const override;
  void decode(PixelSize atLeast, BgraRaster& out) override;
  void decodeInBands(PixelSize atLeast, BgraRaster& buffer, RowReceiver& receiver) override;
  int rowsHeldInBands() const override;

 private:
  struct Session;
  std::unique_ptr<Session> session_;
};

}  // namespace qf
