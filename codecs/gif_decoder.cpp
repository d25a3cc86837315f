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

// The screen rows an interlaced image's rows go to, one after the other, as
// Qt's reader places them: the passes are counted over the rows on the
// screen, an image of 3 or 4 rows there has its third row written over its
// second's place and its last row never placed, and an opaque image's row
// of an early pass is copied down over the rows the later passes fill, so
// that data ending early would leave a coarse picture.
class InterlacedRows {
 public:
  InterlacedRows(const GifLayout& layout, bool onScreen)
      : top_(layout.top),
        bottom_(std::max(0, std::min(layout.top + layout.height, layout.screen.height) - 1)),
        screenHeight_(layout.screen.height),
        y_(layout.top),
        onScreen_(onScreen) {}

  // Once off, no later row of the image lands on the screen.
  bool onScreen() const { return onScreen_; }
  int y() const { return y_; }

  // Moves on from the row just written, which `copyDown(rows)` copies to
  // the `rows` rows below it.
  template <class CopyDown>
  void advance(CopyDown copyDown) {
    switch (pass_) {
      case 1:
        copyDown(std::min(7, bottom_ - y_));
        y_ += 8;
        if (y_ > bottom_) {
          pass_ = 2;
          y_ = top_ + 4;
          if (y_ > bottom_) {
            y_ = top_ + 2;  // still counted as the second pass, as Qt does
            if (y_ > bottom_) {
              pass_ = 0;
              y_ = top_ + 1;
            }
          }
        }
        break;
      case 2:
        copyDown(std::min(3, bottom_ - y_));
        y_ += 8;
        if (y_ > bottom_) {
          pass_ = 3;
          y_ = top_ + 2;
        }
        break;
      case 3:
        copyDown(std::min(1, bottom_ - y_));
        y_ += 4;
        if (y_ > bottom_) {
          pass_ = 4;
          y_ = top_ + 1;
        }
        break;
      case 4: y_ += 2; break;
      default: y_ += 1; break;  // too few rows for passes
    }
    onScreen_ = y_ < screenHeight_;
  }

 private:
  int top_;
  int bottom_;  // the last screen row of the image
  int screenHeight_;
  int y_;
  int pass_ = 1;
  bool onScreen_;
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
  GifLzwReader data(file_, layout_.dataAt, layout_.codeSize);
  InterlacedRows order(layout_, imageOnScreen_);
  const std::size_t visibleAt = RowBytes(layout_.left);
  const std::size_t visibleBytes = RowBytes(visibleRight_ - layout_.left);
  for (int row = 0; row < layout_.height && order.onScreen(); ++row) {
    std::uint8_t* written = pixels + rowBytes * static_cast<std::size_t>(order.y());
    data.read(indices_);
    paint(written);
    order.advance([&](int rows) {
      if (layout_.translucent) return;
      for (int below = 1; below <= rows; ++below) {
        std::memcpy(written + rowBytes * static_cast<std::size_t>(below) + visibleAt, written + visibleAt, visibleBytes);
      }
    });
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
