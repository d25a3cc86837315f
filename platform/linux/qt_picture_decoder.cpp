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

// Qt's frames with the raster's layout: B, G, R, A bytes, straight alpha
// (RGB32 keeps 255 in the alpha byte).
bool HasRasterLayout(QImage::Format format) {
  return format == QImage::Format_ARGB32 || format == QImage::Format_RGB32;
}

// Formats whose header states the first frame's size exactly. (Qt gives
// GIF's logical screen and ICO's largest entry, and a top-down BMP as
// invalid.)
bool HeaderSizeIsExact(PictureFormat format) {
  return format == PictureFormat::Png || format == PictureFormat::Bmp ||
         format == PictureFormat::Tiff;
}

// A Qt image reader over bytes that stay where they are.
class BytesReader {
 public:
  BytesReader(std::span<const std::uint8_t> bytes, PictureFormat format)
      : data_(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                      static_cast<qsizetype>(bytes.size()))),
        buffer_(&data_) {
    buffer_.open(QIODevice::ReadOnly);
    reader_.setDevice(&buffer_);
    reader_.setFormat(QtFormatName(format));
    reader_.setAutoTransform(false);
    reader_.setAllocationLimit(AllocationLimitMegabytes());
  }
  QImageReader* operator->() { return &reader_; }

 private:
  QByteArray data_;
  QBuffer buffer_;
  QImageReader reader_;
};

}  // namespace

QtPictureDecoder::QtPictureDecoder(std::span<const std::uint8_t> bytes, PictureFormat format)
    : bytes_(bytes), format_(format) {
  if ((format == PictureFormat::Bmp && !BmpPixelDataComplete(bytes)) ||
      (format == PictureFormat::Gif && !GifFirstFrameComplete(bytes))) {
    throw AppError("画像が不正です");
  }
  BytesReader reader(bytes_, format_);
  const QSize stored = reader->size();
  if (stored.isValid()) CheckPictureFitsBudget(stored.width(), stored.height());
  if (stored.isValid() && HeaderSizeIsExact(format_) && HasRasterLayout(reader->imageFormat())) {
    readsInPlace_ = true;
    size_ = {stored.width(), stored.height()};
    return;
  }
  readWhole();
  size_ = {image_.width(), image_.height()};
}

void QtPictureDecoder::readWhole() {
  BytesReader reader(bytes_, format_);
  QImage image;
  if (!reader->read(&image) || image.isNull()) throw AppError("画像が不正です");
  keep(std::move(image));
}

// Reads the frame straight into the caller's raster: no second copy of the
// picture. Should Qt allocate a frame of its own after all, it is kept and
// copied out like any other.
void QtPictureDecoder::readInto(BgraRaster& out) {
  BytesReader reader(bytes_, format_);
  const QImage::Format layout = reader->imageFormat();
  std::uint8_t* pixels = PrepareRaster(out, size_.width, size_.height);
  QImage frame(pixels, size_.width, size_.height, qsizetype{4} * size_.width,
               HasRasterLayout(layout) ? layout : QImage::Format_ARGB32);
  if (!reader->read(&frame) || frame.isNull()) throw AppError("画像が不正です");
  if (frame.size() != QSize(size_.width, size_.height)) throw AppError("画像が不正です");
  if (frame.constBits() != pixels) {
    keep(std::move(frame));
    return;
  }
  out.opaque = frame.format() == QImage::Format_RGB32 || AllAlphaOpaque(frame);
}

void QtPictureDecoder::keep(QImage image) {
  CheckPictureFitsBudget(image.width(), image.height());
  mayHaveAlpha_ = image.hasAlphaChannel();
  // In place where the layout allows (RGB32 is ARGB32 with opaque alpha).
  image.convertTo(QImage::Format_ARGB32);
  if (image.format() != QImage::Format_ARGB32) throw AppError("システムリソースが足りません");
  image_ = std::move(image);
}

PixelSize QtPictureDecoder::size() const { return size_; }

void QtPictureDecoder::decode(PixelSize /*atLeast*/, BgraRaster& out) {
  if (readsInPlace_) {
    readInto(out);
    if (image_.isNull()) return;
  } else if (image_.isNull()) {
    readWhole();
  }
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
