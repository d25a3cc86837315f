#pragma once

#include <wincodec.h>

#include "codecs/picture_decoder.h"
#include "system/windows/com.h"

namespace qf {

// Decodes the formats without a decoder of our own through the Windows
// Imaging Component: the decoder chosen by content from the bytes in
// memory, frame 0, pixels as stored (no orientation, no colour profile),
// converted to 8-bit BGRA with straight alpha.
class WicPictureDecoder final : public PictureDecoder {
 public:
  // Finds the decoder and the first frame's size; throws AppError on bad
  // data or a frame too large for the memory budget. COM is joined on this
  // thread, when it is not already, for the decoder's lifetime.
  explicit WicPictureDecoder(std::span<const std::uint8_t> bytes);

  PixelSize size() const override;
  void decode(PixelSize atLeast, BgraRaster& out) override;

 private:
  ComScope com_;  // first in, last out: the objects below need it
  ComPtr<IWICImagingFactory> factory_;
  ComPtr<IWICStream> stream_;
  ComPtr<IWICBitmapDecoder> decoder_;
  ComPtr<IWICBitmapFrameDecode> frame_;
  PixelSize size_;
};

}  // namespace qf
