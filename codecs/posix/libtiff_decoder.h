#pragma once

#include <cstdint>
#include <memory>

#include "codecs/picture_decoder.h"
#include "system/byte_source.h"

namespace qf {

// The Linux edition's TIFF reader for the layouts it streams: libtiff
// reads strips row by row and tiles one row of tiles at a time, straight
// into bands, so the frame never exists whole. It takes only what comes
// out as plain copies of the samples, 8-bit RGB and 8-bit grey (black at
// 0) in one plane without extra samples, uncompressed or in LZW, Deflate
// or PackBits, so that those pictures keep exactly the pixels Qt's reader
// gave them; the rest stays with Qt. The first directory only; its
// orientation is not applied.
class LibtiffDecoder final : public PictureDecoder {
 public:
  // The decoder for `source`, or none when libtiff cannot open it or its
  // layout is one it leaves to Qt. `source` must outlive it, and is read
  // as the rows are decoded.
  static std::unique_ptr<PictureDecoder> Open(ByteSource& source);
  ~LibtiffDecoder() override;

  PixelSize size() const override;
  // Throw AppError(Failure::kBadPicture) on bad data, as soon as a row
  // cannot be read.
  void decode(PixelSize atLeast, BgraRaster& out) override;
  void decodeInBands(PixelSize atLeast, BgraRaster& buffer, RowReceiver& receiver) override;
  int rowsHeldInBands() const override;

 private:
  struct Session;
  explicit LibtiffDecoder(std::unique_ptr<Session> session);
  void decodeRows(BgraRaster& rows, RowReceiver& receiver, int rowsPerBand);

  std::unique_ptr<Session> session_;
};

}  // namespace qf
