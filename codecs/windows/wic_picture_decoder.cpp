#include "codecs/windows/wic_picture_decoder.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "base/app_error.h"
#include "codecs/picture_budget.h"
#include "codecs/row_bands.h"
#include "codecs/tiff_layout.h"

namespace qf {
namespace {

void Check(HRESULT result, Failure failure) {
  if (FAILED(result)) throw AppError(failure);
}

void CheckData(HRESULT result) {
  // Memory that runs out is not the picture's fault.
  Check(result, result == E_OUTOFMEMORY ? Failure::kOutOfResources : Failure::kBadPicture);
}

// The rows a TIFF's band holds: a whole row of tiles, since the decoder
// keeps only one tile decoded and would decode each tile again for every
// band that crosses it.
int TiffBandRows(const TiffLayout& layout, int frameHeight) {
  return static_cast<int>(std::min<std::uint64_t>(std::max<std::uint64_t>(kRowsPerBand, layout.tileRows), frameHeight));
}

// What a TIFF's band path holds, in rows of the BGRA frame: the band, the
// converter's copy of it as stored, and the one strip or tile that the
// decoder keeps decoded.
int TiffRowsHeld(const TiffLayout& layout, PixelSize frame, int bandRows) {
  const std::uint64_t band = static_cast<std::uint64_t>(bandRows);
  const std::uint64_t asStored = (band * layout.bitsPerPixel + 31) / 32;
  const std::uint64_t strip = layout.stripBytes / (std::uint64_t{4} * static_cast<std::uint64_t>(frame.width)) + 1;
  return static_cast<int>(std::min<std::uint64_t>(band + asStored + strip, INT_MAX));
}

}  // namespace

WicPictureDecoder::WicPictureDecoder(ByteSource& source) : stream_(ByteSourceStream::Make(source)) {
  Check(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_IWICImagingFactory, factory_.putVoid()),
        Failure::kOutOfResources);
  check(factory_->CreateDecoderFromStream(stream_.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                          decoder_.put()));
  check(decoder_->GetFrame(0, frame_.put()));
  UINT width = 0;
  UINT height = 0;
  check(frame_->GetSize(&width, &height));
  GUID container{};
  check(decoder_->GetContainerFormat(&container));
  if (height > INT_MAX) throw AppError(Failure::kOutOfResources);
  const bool streams = container == GUID_ContainerFormatTiff;
  const TiffLayout layout = streams ? FirstTiffLayout(source) : TiffLayout{};
  bandRows_ = streams ? TiffBandRows(layout, static_cast<int>(height)) : static_cast<int>(height);
  CheckPictureFitsBudget(width, bandRows_);
  size_ = {static_cast<int>(width), static_cast<int>(height)};
  rowsHeldInBands_ = streams ? TiffRowsHeld(layout, size_, bandRows_) : size_.height;
}

PixelSize WicPictureDecoder::size() const { return size_; }

int WicPictureDecoder::rowsHeldInBands() const { return rowsHeldInBands_; }

void WicPictureDecoder::decode(PixelSize /*atLeast*/, BgraRaster& out) {
  IgnoreRows whole;
  copyRows(out, whole, size_.height);
}

void WicPictureDecoder::decodeInBands(PixelSize atLeast, BgraRaster& buffer, RowReceiver& receiver) {
  if (bandRows_ == size_.height) {
    PictureDecoder::decodeInBands(atLeast, buffer, receiver);
    return;
  }
  copyRows(buffer, receiver, bandRows_);
}

void WicPictureDecoder::copyRows(BgraRaster& rows, RowReceiver& receiver, int rowsPerBand) {
  // CopyPixels counts bytes in 32 bits: a row must fit them, and a tall
  // band is copied in several rectangles.
  if (static_cast<UINT>(size_.width) > UINT_MAX / 4) throw AppError(Failure::kOutOfResources);
  const UINT stride = 4 * static_cast<UINT>(size_.width);
  const int mostRows = static_cast<int>(std::min<UINT>(UINT_MAX / stride, INT_MAX));
  ComPtr<IWICFormatConverter> converter;
  Check(factory_->CreateFormatConverter(converter.put()), Failure::kOutOfResources);
  check(converter->Initialize(frame_.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone,
                              nullptr, 0.0, WICBitmapPaletteTypeCustom));
  RowBands bands(rows, receiver, size_, true, rowsPerBand);
  while (!bands.done()) {
    const int count = std::min(bands.room(), mostRows);
    const WICRect rectangle{0, bands.nextRow(), size_.width, count};
    check(converter->CopyPixels(&rectangle, stride, stride * static_cast<UINT>(count), bands.next()));
    bands.filled(count);
  }
}

void WicPictureDecoder::check(HRESULT result) const {
  stream_->rethrowFailure();
  CheckData(result);
}

}  // namespace qf
