#include "codecs/gif_decoder.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "codecs/gif_lzw.h"
#include "codecs/picture_budget.h"
#include "codecs/raster_alpha.h"
#include "codecs/row_bands.h"

namespace qf {

namespace {

std::size_t RowBytes(int width) { return std::size_t{4} * static_cast<std::size_t>(width); }

// The image's rows in the order an interlaced GIF stores them: every 8th
// row from the first, every 8th from the 5th, every 4th from the 3rd, then
// every 2nd from the 2nd.
class InterlacedOrder {
 public:
  explicit InterlacedOrder(int height) : height_(height) {}

  // The row to come; after the last one, past the image.
  int row() const { return row_; }
  void next() {
    if (pass_ == kPassCount) return;
    row_ += kPasses[pass_].step;
    while (row_ >= height_ && ++pass_ < kPassCount) row_ = kPasses[pass_].first;
  }

 private:
  struct Pass {
    int first;
    int step;
  };
  static constexpr int kPassCount = 4;
  static constexpr Pass kPasses[kPassCount] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

  int height_;
  int pass_ = 0;
  int row_ = 0;
};

}  // namespace

GifDecoder::GifDecoder(ByteSource& source) : file_(source), layout_(ReadGifLayout(file_)) {
  // Screen pixels outside the image cost no bytes of the file: a few bytes
  // could claim a 65535 x 65535 screen around one pixel and have the
  // stretch work through 4 gigapixels. Such a screen must fit the budget
  // as a whole frame would. An image that covers its screen costs bytes
  // for every pixel, and streams whatever its size.
  if (!layout_.coversScreen()) CheckPictureFitsBudget(layout_.screen.width, layout_.screen.height);
  visibleRight_ = std::min(layout_.left + layout_.width, layout_.screen.width);
  imageOnScreen_ = layout_.left < visibleRight_ && layout_.top < layout_.screen.height && layout_.height > 0;
  indices_.resize(static_cast<std::size_t>(layout_.width));
}

PixelSize GifDecoder::size() const { return layout_.screen; }

int GifDecoder::rowsHeldInBands() const {
  return layout_.interlaced ? layout_.screen.height : std::min(kRowsPerBand, layout_.screen.height);
}

void GifDecoder::decode(PixelSize /*atLeast*/, BgraRaster& out) {
  if (layout_.interlaced) {
    decodeInterlaced(out);
    return;
  }
  IgnoreRows whole;
  decodeRows(out, whole, layout_.screen.height);
}

void GifDecoder::decodeInBands(PixelSize atLeast, BgraRaster& buffer, RowReceiver& receiver) {
  if (layout_.interlaced) {
    PictureDecoder::decodeInBands(atLeast, buffer, receiver);
    return;
  }
  decodeRows(buffer, receiver, kRowsPerBand);
}

void GifDecoder::decodeRows(BgraRaster& rows, RowReceiver& receiver, int rowsPerBand) {
  GifLzwReader data(file_, layout_.dataAt, layout_.codeSize);
  RowBands bands(rows, receiver, layout_.screen, layout_.translucent, rowsPerBand);
  const int imageEnd = imageOnScreen_ ? std::min(layout_.top + layout_.height, layout_.screen.height) : 0;
  while (!bands.done()) {
    const int y = bands.nextRow();
    std::uint8_t* row = bands.next();
    fill(row);
    if (y >= layout_.top && y < imageEnd) {
      data.read(indices_);
      paint(row);
    }
    bands.filled(1);
  }
  data.skipRest();
}

void GifDecoder::decodeInterlaced(BgraRaster& out) {
  const PixelSize screen = layout_.screen;
  CheckPictureFitsBudget(screen.width, screen.height);
  std::uint8_t* pixels = PrepareRaster(out, screen.width, screen.height);
  const std::size_t rowBytes = RowBytes(screen.width);
  for (int y = 0; y < screen.height; ++y) fill(pixels + rowBytes * static_cast<std::size_t>(y));
  // Every row of the image that lands on the screen must come; rows below
  // the screen are read past.
  const int visibleEnd = imageOnScreen_ ? std::min(layout_.top + layout_.height, screen.height) : layout_.top;
  GifLzwReader data(file_, layout_.dataAt, layout_.codeSize);
  InterlacedOrder order(layout_.height);
  for (int toPlace = visibleEnd - layout_.top; toPlace > 0; order.next()) {
    data.read(indices_);
    const int y = layout_.top + order.row();
    if (y >= screen.height) continue;
    paint(pixels + rowBytes * static_cast<std::size_t>(y));
    --toPlace;
  }
  data.skipRest();
  out.opaque = !layout_.translucent || AllAlphaOpaque(out);
}

void GifDecoder::paint(std::uint8_t* screenRow) const {
  std::uint8_t* pixel = screenRow + RowBytes(layout_.left);
  for (int x = layout_.left; x < visibleRight_; ++x, pixel += 4) {
    std::memcpy(pixel, layout_.colours[indices_[static_cast<std::size_t>(x - layout_.left)]].data(), 4);
  }
}

void GifDecoder::fill(std::uint8_t* screenRow) const {
  const std::size_t rowBytes = RowBytes(layout_.screen.width);
  std::memcpy(screenRow, layout_.background.data(), 4);
  for (std::size_t done = 4; done < rowBytes; done *= 2) std::memcpy(screenRow + done, screenRow, std::min(done, rowBytes - done));
}

}  // namespace qf
