#include "codecs/qt/qt_picture_opener.h"

#include "base/app_error.h"
#include "codecs/portable_decoders.h"
#include "codecs/qt/qt_picture_decoder.h"

namespace qf {

std::unique_ptr<PictureDecoder> OpenPictureWithQt(std::span<const std::uint8_t> bytes) {
  const PictureFormat format = SniffPictureFormat(bytes);
  if (format == PictureFormat::Unknown) throw AppError(Failure::kBadPicture);
  if (auto decoder = OpenPortableDecoder(bytes, format)) return decoder;
  return std::make_unique<QtPictureDecoder>(bytes, format);
}

}  // namespace qf
