#include "codecs/windows/wic_picture_decoder.h"

#include <algorithm>
#include <climits>

#include "base/app_error.h"
#include "codecs/picture_budget.h"
#include "codecs/raster_alpha.h"

namespace qf {
namespace {

void Check(HRESULT result, Failure failure) {
  if (FAILED(result)) throw AppError(failure);
}

void CheckData(HRESULT result) {
  // Memory that runs out is not the picture's fault.
  Check(result, result == E_OUTOFMEMORY ? Failure::kOutOfResources : Failure::kBadPicture);
}

}  // namespace

WicPictureDecoder::WicPictureDecoder(std::span<const std::uint8_t> bytes) {
  // The stream counts in 32 bits.
  if (bytes.size() > UINT_MAX) throw AppError(Failure::kOutOfResources);
  Check(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_IWICImagingFactory, factory_.putVoid()),
        Failure::kOutOfResources);
  Check(factory_->CreateStream(stream_.put()), Failure::kOutOfResources);
  // The stream reads the caller's bytes where they are; they outlive us.
  CheckData(stream_->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                          static_cast<DWORD>(bytes.size())));
  CheckData(factory_->CreateDecoderFromStream(stream_.get(), nullptr,
                                              WICDecodeMetadataCacheOnDemand, decoder_.put()));
  CheckData(decoder_->GetFrame(0, frame_.put()));
  UINT width = 0;
  UINT height = 0;
  CheckData(frame_->GetSize(&width, &height));
  CheckPictureFitsBudget(width, height);
  size_ = {static_cast<int>(width), static_cast<int>(height)};
}

PixelSize WicPictureDecoder::size() const { return size_; }

void WicPictureDecoder::decode(PixelSize /*atLeast*/, BgraRaster& out) {
  ComPtr<IWICFormatConverter> converter;
  Check(factory_->CreateFormatConverter(converter.put()), Failure::kOutOfResources);
  CheckData(converter->Initialize(frame_.get(), GUID_WICPixelFormat32bppBGRA,
                                  WICBitmapDitherTypeNone, nullptr, 0.0,
                                  WICBitmapPaletteTypeCustom));
  std::uint8_t* pixels = PrepareRaster(out, size_.width, size_.height);
  // CopyPixels counts bytes in 32 bits: a huge frame goes in bands of rows.
  const UINT stride = 4 * static_cast<UINT>(size_.width);
  const int bandRows = static_cast<int>(std::min<UINT>(UINT_MAX / stride, INT_MAX));
  for (int top = 0; top < size_.height; top += bandRows) {
    const int rows = std::min(bandRows, size_.height - top);
    const WICRect band{0, top, size_.width, rows};
    CheckData(converter->CopyPixels(&band, stride, stride * static_cast<UINT>(rows),
                                    pixels + std::size_t{stride} * static_cast<std::size_t>(top)));
  }
  out.opaque = AllAlphaOpaque(out);
}

}  // namespace qf
