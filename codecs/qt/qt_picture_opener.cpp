#include "platform/app_error.h"
#include "platform/jpeg_decoder.h"
#include "platform/linux/qt_picture_decoder.h"
#include "platform/picture_decoder.h"
#include "platform/picture_format.h"

namespace qf {

std::unique_ptr<PictureDecoder> OpenPicture(std::span<const std::uint8_t> bytes) {
  const PictureFormat format = SniffPictureFormat(bytes);
  if (format == PictureFormat::Unknown) throw AppError("画像が不正です");
  if (format == PictureFormat::Jpeg) return std::make_unique<JpegDecoder>(bytes);
  return std::make_unique<QtPictureDecoder>(bytes, format);
}

}  // namespace qf
