#include "codecs/portable_decoders.h"

#include "base/app_error.h"
#include "codecs/bmp_decoder.h"
#include "codecs/jpeg_decoder.h"
#include "codecs/picture_budget.h"
#include "codecs/picture_completeness.h"
#include "codecs/png_decoder.h"
#include "codecs/tiff_layout.h"

namespace qf {

std::unique_ptr<PictureDecoder> OpenPortableDecoder(std::span<const std::uint8_t> bytes,
                                                    PictureFormat format) {
  switch (format) {
    case PictureFormat::Jpeg: return std::make_unique<JpegDecoder>(bytes);
    case PictureFormat::Png: return std::make_unique<PngDecoder>(bytes);
    case PictureFormat::Bmp: {
      BmpLayout layout;
      if (!ReadUncompressedBmpLayout(bytes, layout)) return nullptr;
      return std::make_unique<BmpDecoder>(bytes, layout);
    }
    default: return nullptr;
  }
}

std::unique_ptr<PictureDecoder> OpenWithPortableDecoders(std::span<const std::uint8_t> bytes) {
  auto decoder = OpenPortableDecoder(bytes, SniffPictureFormat(bytes));
  if (!decoder) throw AppError(Failure::kBadPicture);
  return decoder;
}

std::unique_ptr<PictureDecoder> OpenSharedDecoderFirst(std::span<const std::uint8_t> bytes,
                                                       SystemDecoderMaker makeSystemDecoder) {
  const PictureFormat format = SniffPictureFormat(bytes);
  if (format == PictureFormat::Unknown) throw AppError(Failure::kBadPicture);
  if (auto decoder = OpenPortableDecoder(bytes, format)) return decoder;
  // The system readers would pad a cut-off first frame.
  if (!FirstFrameComplete(bytes, format)) throw AppError(Failure::kBadPicture);
  if (format == PictureFormat::Tiff) {
    // A TIFF reader allocates and clears a whole strip, and the frame,
    // before it decodes a byte.
    const TiffLayout layout = FirstTiffLayout(bytes);
    if (layout.bitsPerPixel > kMostTiffBitsPerPixel) throw AppError(Failure::kBadPicture);
    CheckBytesFitBudget(layout.stripBytes);
    if (!FileCanHoldFrame(layout, bytes.size())) throw AppError(Failure::kBadPicture);
  }
  return makeSystemDecoder(bytes, format);
}

}  // namespace qf
