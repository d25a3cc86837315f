#include "codecs/portable_decoders.h"

#include <algorithm>
#include <vector>

#include "base/app_error.h"
#include "codecs/bmp_decoder.h"
#include "codecs/gif_decoder.h"
#include "codecs/jpeg_decoder.h"
#include "codecs/picture_budget.h"
#include "codecs/picture_completeness.h"
#include "codecs/png_decoder.h"
#include "codecs/tiff_layout.h"

namespace qf {
namespace {

// The file's first bytes, as many as the format's sniffing and a BMP's
// headers need.
std::vector<std::uint8_t> HeadOf(ByteSource& source) {
  std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::uint64_t>(source.size(), kBmpHeadBytes)));
  head.resize(source.readAt(0, head));
  return head;
}

// The decoder for `format` that every edition shares; none for a format,
// or a BMP's compression, that the edition's own decoders read.
std::unique_ptr<PictureDecoder> OpenPortableDecoder(ByteSource& source, PictureFormat format,
                                                    std::span<const std::uint8_t> head) {
  switch (format) {
    case PictureFormat::Jpeg: return std::make_unique<JpegDecoder>(source.whole());
    case PictureFormat::Png: return std::make_unique<PngDecoder>(source);
    case PictureFormat::Gif: return std::make_unique<GifDecoder>(source);
    case PictureFormat::Bmp: {
      BmpLayout layout;
      if (!ReadUncompressedBmpLayout(head, layout)) return nullptr;
      return std::make_unique<BmpDecoder>(source, layout);
    }
    default: return nullptr;
  }
}

}  // namespace

std::unique_ptr<PictureDecoder> OpenWithPortableDecoders(ByteSource& source) {
  const std::vector<std::uint8_t> head = HeadOf(source);
  auto decoder = OpenPortableDecoder(source, SniffPictureFormat(head), head);
  if (!decoder) throw AppError(Failure::kBadPicture);
  return decoder;
}

std::unique_ptr<PictureDecoder> OpenSharedDecoderFirst(ByteSource& source, SystemDecoderMaker makeSystemDecoder) {
  const std::vector<std::uint8_t> head = HeadOf(source);
  const PictureFormat format = SniffPictureFormat(head);
  if (format == PictureFormat::Unknown) throw AppError(Failure::kBadPicture);
  if (auto decoder = OpenPortableDecoder(source, format, head)) return decoder;
  // The system readers would pad a cut-off first frame.
  if (format == PictureFormat::Bmp && !BmpPixelDataComplete(source.whole())) {
    throw AppError(Failure::kBadPicture);
  }
  if (format == PictureFormat::Tiff) {
    // A TIFF reader allocates and clears a whole strip, and the frame,
    // before it decodes a byte.
    const TiffLayout layout = FirstTiffLayout(source);
    if (layout.bitsPerPixel > kMostTiffBitsPerPixel) throw AppError(Failure::kBadPicture);
    CheckBytesFitBudget(layout.stripBytes);
    if (!FileCanHoldFrame(layout, source.size())) throw AppError(Failure::kBadPicture);
  }
  return makeSystemDecoder(source, format);
}

}  // namespace qf
