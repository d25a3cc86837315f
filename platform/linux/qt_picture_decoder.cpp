#include "platform/linux/qt_picture_decoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "platform/app_error.h"
#include "platform/memory_budget.h"
#include "platform/picture_budget.h"
#include "platform/picture_completeness.h"

namespace qf {

namespace {

const char* QtFormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::Gif: return "gif";
    case PictureFormat::Png: return "png";
    case PictureFormat::Jpeg: return "jpeg";
    case PictureFormat::Bmp: return "bmp";
    case PictureFormat::Tiff: return "tiff";
    case PictureFormat::Ico: return "ico";
    case PictureFormat::Unknown: break;
  }
  throw AppError("画像が不正です");
}

// Qt's own limit (256 MB a frame) refuses large photos, 16-bit scans of
// 50 megapixels among them; ours is the machine's memory budget.
int AllocationLimitMegabytes() {
  const std::uint64_t megabytes = MemoryBudgetBytes() >> 20;
  return static_cast<int>(std::clamp<std::uint64_t>(megabytes, 1, INT_MAX));
}

bool AllAlphaOpaque(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    if (!std::all_of(row, row + image.width(), [](QRgb p) { return qAlpha(p) == 255; })) {
      return false;
    }
  }
  return true;
}

}  // namespace

QtPictureDecoder::QtPictureDecoder(std::span<const std::uint8_t> bytes, PictureFormat format)
    : bytes_(bytes), format_(format) {
  if ((format == PictureFormat::Bmp && !BmpPixelDataComplete(bytes)) ||
      (format == PictureFormat::Gif && !GifFirstFrameComplete(bytes))) {
    throw AppError("画像が不正です");
  }
  read();
  size_ = {image_.width(), image_.height()};
}

void QtPictureDecoder::read() {
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes_.data()),
                                            static_cast<qsizetype>(bytes_.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);

  QImageReader reader(&buffer, QtFormatName(format_));
  reader.setAutoTransform(false);
  reader.setAllocationLimit(AllocationLimitMegabytes());
  const QSize stored = reader.size();
  if (stored.isValid()) CheckPictureFitsBudget(stored.width(), stored.height());

  QImage image;
  if (!reader.read(&image) || image.isNull()) throw AppError("画像が不正です");
  CheckPictureFitsBudget(image.width(), image.height());
  mayHaveAlpha_ = image.hasAlphaChannel();
  // In place where the layout allows (RGB32 is ARGB32 with opaque alpha).
  image.convertTo(QImage::Format_ARGB32);
  if (image.format() != QImage::Format_ARGB32) throw AppError("システムリソースが足りません");
  image_ = std::move(image);
}

PixelSize QtPictureDecoder::size() const { return size_; }

void QtPictureDecoder::decode(PixelSize /*atLeast*/, BgraRaster& out) {
  if (image_.isNull()) read();
  const int width = image_.width();
  const int height = image_.height();
  const std::size_t rowBytes = std::size_t{4} * static_cast<std::size_t>(width);
  std::uint8_t* pixels = PrepareRaster(out, width, height);
  for (int y = 0; y < height; ++y) {
    std::memcpy(pixels + rowBytes * static_cast<std::size_t>(y), image_.constScanLine(y), rowBytes);
  }
  out.opaque = !mayHaveAlpha_ || AllAlphaOpaque(image_);
  image_ = QImage();  // the caller's copy is all that is needed from here on
}

}  // namespace qf
