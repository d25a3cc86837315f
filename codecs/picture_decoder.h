#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "system/byte_source.h"
#include "system/large_buffer.h"

namespace qf {

struct PixelSize {
  int width = 0;
  int height = 0;
};

// A decoded frame: 8-bit blue, green, red, alpha per pixel, rows top to
// bottom, 4 * width bytes per row. `opaque` is true when every alpha is 255,
// which lets callers skip alpha work.
struct BgraRaster {
  int width = 0;
  int height = 0;
  PixelBytes pixels;  // reused between pictures; may be larger
  bool opaque = true;
};

// Takes a decoded frame's rows as a decoder hands them on.
class RowReceiver {
 public:
  virtual ~RowReceiver() = default;
  // The size the rows come at, once, before any row. May throw.
  virtual void frameSize(PixelSize decoded) = 0;
  // Rows [firstRow, firstRow + band.height) of the frame, every row once,
  // top to bottom. The band is the receiver's to change until it returns.
  // Must not throw: a decoder may be in the middle of its own work.
  virtual void rows(BgraRaster& band, int firstRow) noexcept = 0;
};

// One picture file's first frame, recognised by its bytes alone.
class PictureDecoder {
 public:
  virtual ~PictureDecoder() = default;

  // The first frame's size as stored (before any reduction).
  virtual PixelSize size() const = 0;

  // Decodes the first frame with straight alpha (opaque where the format has
  // none). A decoder that can decode at reduced size (JPEG DCT scaling) may
  // deliver a smaller frame, but never smaller than `atLeast` on either axis.
  // Throws AppError on bad data.
  virtual void decode(PixelSize atLeast, BgraRaster& out) = 0;

  // The same, the frame handed on in bands of rows as they are decoded, so
  // that a decoder that can work that way never holds the whole frame.
  // `buffer` holds the band; a decoder that cannot do otherwise decodes the
  // whole frame into it and hands it on as one band.
  virtual void decodeInBands(PixelSize atLeast, BgraRaster& buffer, RowReceiver& receiver) {
    decode(atLeast, buffer);
    receiver.frameSize({buffer.width, buffer.height});
    receiver.rows(buffer, 0);
  }

  // The most rows of the stored frame that decodeInBands holds at once: a
  // band's for a decoder that streams, all of them for one that cannot.
  virtual int rowsHeldInBands() const { return size().height; }
};

// Chooses the decoder for a file's bytes, by content alone. Each edition
// has its own opener: the shared decoders first, then the system's for the
// other formats. Throws AppError(Failure::kBadPicture) when no decoder
// recognises the bytes. The source must outlive the decoder, which reads
// from it as it goes where its format streams, and asks for it whole where
// not.
using PictureOpener = std::unique_ptr<PictureDecoder> (*)(ByteSource& source);

}  // namespace qf
