#pragma once

#include <cstdint>
#include <memory>

#include "codecs/picture_decoder.h"
#include "system/byte_source.h"

namespace qf {

// PNG through libspng, straight into BGRA rows: the first image only, every
// colour type and bit depth, the tRNS colour or palette alpha applied, 16-bit
// samples cut to their high byte (as Pillow and libpng's strip_16 do); gamma
// and colour profiles are not applied, eXIf chunks are passed over unread.
// Decoding stops at the last row, so surplus image data is never inflated;
// the chunks after it are only checked, so a damaged image chunk is a bad
// picture wherever it lies. A picture that is not interlaced streams row by
// row in bands; an interlaced one is decoded whole, since its last pass
// completes rows from the first to the last.
class PngDecoder final : public PictureDecoder {
 public:
  // Reads the header with the limits set: throws AppError(kBadPicture) on
  // bad data. A frame decoded whole that would not fit the memory budget
  // is refused with AppError(kOutOfResources) when decoding starts.
  // `source` must outlive the decoder.
  explicit PngDecoder(ByteSource& source);
  ~PngDecoder() override;

  PixelSize size() const override;
  void decode(PixelSize atLeast, BgraRaster& out) override;
  void decodeInBands(PixelSize atLeast, BgraRaster& buffer, RowReceiver& receiver) override;
  int rowsHeldInBands() const override;

 private:
  struct Session;
  // The session the header was read with, or a fresh one for a second
  // decode.
  std::unique_ptr<Session> takeSession();
  ByteSource& source_;
  std::unique_ptr<Session> session_;  // dropped once a decode has used it
  PixelSize size_;
  bool interlaced_ = false;
};

}  // namespace qf
