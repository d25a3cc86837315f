#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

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
};

// Chooses the decoder for a file's bytes, by content alone. Each edition
// has its own opener: the shared decoders first, then the system's for the
// other formats. Throws AppError(Failure::kBadPicture) when no decoder
// recognises the bytes. The bytes must outlive the decoder.
using PictureOpener = std::unique_ptr<PictureDecoder> (*)(std::span<const std::uint8_t> bytes);

}  // namespace qf
