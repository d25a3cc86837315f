#pragma once

#include <cstdint>
#include <vector>

#include "codecs/gif_layout.h"
#include "codecs/picture_decoder.h"
#include "system/byte_source.h"

namespace qf {

// GIF87a and GIF89a, the first image only, delivered on its logical screen
// with the pixels Qt's reader gives: the screen around the image in the
// transparent or background colour. (Qt misplaces the rows of an
// interlaced image of 3 or 4 rows, and of one that reaches past the
// screen's bottom; here they go where the four passes put them.) An image
// that is not interlaced streams in bands of rows as its data is read; an
// interlaced one is decoded whole, since its last pass completes rows from
// the first to the last.
class GifDecoder final : public PictureDecoder {
 public:
  // Reads up to the first image's data: throws AppError(kBadPicture) on
  // bad data, and AppError(kOutOfResources) for a screen larger than its
  // image that would not fit the memory budget. `source` must outlive the
  // decoder.
  explicit GifDecoder(ByteSource& source);

  // Decoding throws AppError(kBadPicture) when the image's data ends (or
  // holds an undefined code) before the last of its rows that lands on the
  // screen, or when the file ends before the data's terminator.
  PixelSize size() const override;
  void decode(PixelSize atLeast, BgraRaster& out) override;
  void decodeInBands(PixelSize atLeast, BgraRaster& buffer, RowReceiver& receiver) override;
  int rowsHeldInBands() const override;

 private:
  void decodeRows(BgraRaster& rows, RowReceiver& receiver, int rowsPerBand);
  void decodeInterlaced(BgraRaster& out);
  // The image's visible pixels of `indices` (one of its rows) into a
  // screen row.
  void paint(std::uint8_t* screenRow) const;
  void fill(std::uint8_t* screenRow) const;

  BufferedReader file_;
  GifLayout layout_;
  int visibleRight_ = 0;  // the screen column after the image's last visible one
  bool imageOnScreen_ = false;
  std::vector<std::uint8_t> indices_;  // one row of the image
};

}  // namespace qf
