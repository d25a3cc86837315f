#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "app/win32/gdi_objects.h"

namespace qf {

// A picture with transparency, kept as a 32-bit DIB section of
// premultiplied blue, green, red and alpha, and drawn blended.
class Picture {
 public:
  Picture(UniqueBitmap bitmap, SIZE size) : bitmap_(std::move(bitmap)), size_(size) {}

  SIZE size() const { return size_; }
  // Blends the picture at its own size with its top left at `left`, `top`.
  void draw(HDC dc, int left, int top) const;

 private:
  UniqueBitmap bitmap_;
  SIZE size_;
};

// Decodes a picture file held in memory (PNG) with the program's own
// decoders. Throws AppError when the bytes do not decode.
Picture DecodePicture(std::span<const std::uint8_t> file);

// The windows' pictures, drawn from ui/pictures/*.svg.
Picture LitLampPicture();      // 13 x 13
Picture UnlitLampPicture();    // 13 x 13
Picture InformationPicture();  // 46 x 46

}  // namespace qf
