#include "codecs/qt/qt_picture_decoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "base/app_error.h"
#include "system/memory_budget.h"
#include "codecs/picture_budget.h"
#include "codecs/raster_alpha.h"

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
  throw AppError(Failure::kBadPicture);
}

// Qt's own limit (256 MB a frame) refuses large photos, 16-bit scans of
// 50 megapixels among them; ours is the machine's memory budget, which our
// own check applies per thread. Qt keeps one limit for all threads, so it
// is set once.
void RaiseQtAllocationLimit() {
  static const bool once = [] {
    const std::uint64_t megabytes = WholeMemoryBudgetBytes() >> 20;
    QImageReader::setAllocationLimit(static_cast<int>(std::clamp<std::uint64_t>(megabytes, 1, INT_MAX)));
    return true;
  }();
  (void)once;
}

// Rows converted at a time when Qt's frame has another layout: enough to
// keep the conversion cheap, few enough that the frame is not held twice.
constexpr int kBandRows = 64;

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
    RaiseQtAllocationLimit();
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
  if (!reader->read(&image) || image.isNull()) throw AppError(Failure::kBadPicture);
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
  if (!reader->read(&frame) || frame.isNull()) throw AppError(Failure::kBadPicture);
  if (frame.size() != QSize(size_.width, size_.height)) throw AppError(Failure::kBadPicture);
  if (frame.constBits() != pixels) {
    keep(std::move(frame));
    return;
  }
  out.opaque = frame.format() == QImage::Format_RGB32 || AllAlphaOpaque(out);
}

void QtPictureDecoder::keep(QImage image) {
  CheckPictureFitsBudget(image.width(), image.height());
  image_ = std::move(image);
}

// Converts the kept frame into the raster band by band, in whatever layout
// Qt decoded it (palette, grey, 16-bit, premultiplied ...), then drops it.
void QtPictureDecoder::copyKeptInto(BgraRaster& out) {
  const int width = image_.width();
  const int height = image_.height();
  const std::size_t rowBytes = std::size_t{4} * static_cast<std::size_t>(width);
  std::uint8_t* pixels = PrepareRaster(out, width, height);
  for (int top = 0; top < height; top += kBandRows) {
    const int rows = std::min(kBandRows, height - top);
    // Also for RGB32, whose conversion sets every alpha byte to 255.
    const QImage band = image_.copy(0, top, width, rows).convertToFormat(QImage::Format_ARGB32);
    if (band.format() != QImage::Format_ARGB32) throw AppError(Failure::kOutOfResources);
    for (int y = 0; y < rows; ++y) {
      std::memcpy(pixels + rowBytes * static_cast<std::size_t>(top + y), band.constScanLine(y),
                  rowBytes);
    }
  }
  out.opaque = !image_.hasAlphaChannel() || AllAlphaOpaque(out);
  image_ = QImage();  // the caller's copy is all that is needed from here on
}

PixelSize QtPictureDecoder::size() const { return size_; }

void QtPictureDecoder::decode(PixelSize /*atLeast*/, BgraRaster& out) {
  if (readsInPlace_) {
    readInto(out);
    if (image_.isNull()) return;
  } else if (image_.isNull()) {
    readWhole();
  }
  copyKeptInto(out);
}

}  // namespace qf
