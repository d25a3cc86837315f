#pragma once

#include <wincodec.h>

#include "codecs/picture_decoder.h"
#include "codecs/windows/byte_source_stream.h"
#include "system/windows/com.h"

namespace qf {

// Decodes the formats without a decoder of our own through the Windows
// Imaging Component: the decoder chosen by content, reading the file as it
// asks, frame 0, pixels as stored (no orientation, no colour profile),
// converted to 8-bit BGRA with straight alpha. A TIFF, whose decoder reads
// a rectangle of rows from its strips or tiles alone, streams in bands (of
// a row of tiles for a tiled one); the other formats are decoded whole.
class WicPictureDecoder final : public PictureDecoder {
 public:
  // Finds the decoder and the first frame's size; throws AppError on bad
  // data, on a frame that would not fit the memory budget where it must be
  // decoded whole (for a TIFF, a band that would not), and with the
  // source's own error when reading it fails. The source must outlive the
  // decoder. COM is joined on this thread, when it is not already, for the
  // decoder's lifetime.
  explicit WicPictureDecoder(ByteSource& source);

  PixelSize size() const override;
  // Refuses a frame that would not fit the memory budget.
  void decode(PixelSize atLeast, BgraRaster& out) override;
  void decodeInBands(PixelSize atLeast, BgraRaster& buffer, RowReceiver& receiver) override;
  int rowsHeldInBands() const override;

 private:
  // Copies the frame's rows into `rows`, `rowsPerBand` at a time, through
  // the converter to BGRA, handing each band on to `receiver`.
  void copyRows(BgraRaster& rows, RowReceiver& receiver, int rowsPerBand);
  // Throws for a failed call, or for a failure to read behind any call.
  void check(HRESULT result) const;

  ComScope com_;  // first in, last out: the objects below need it
  ComPtr<IWICImagingFactory> factory_;
  ComPtr<ByteSourceStream> stream_;
  ComPtr<IWICBitmapDecoder> decoder_;
  ComPtr<IWICBitmapFrameDecode> frame_;
  PixelSize size_;
  int bandRows_ = 0;         // the frame's height where it is decoded whole
  int rowsHeldInBands_ = 0;  // the same there
};

}  // namespace qf
