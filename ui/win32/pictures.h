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
  Picture() = default;  // none, until one is moved in; draws nothing
  Picture(UniqueBitmap bitmap, SIZE size) : bitmap_(std::move(bitmap)), size_(size) {}

  SIZE size() const { return size_; }
  // Blends the picture at its own size with its top left at `left`, `top`.
  void draw(HDC dc, int left, int top) const;

 private:
  UniqueBitmap bitmap_;
  SIZE size_ = {};
};

// The windows' pictures, drawn from ui/pictures/*.svg as squares `side`
// pixels wide: the built-in rendering of that size where there is one,
// else the next larger one reduced to it; only beyond the largest (400 %)
// is a rendering enlarged. Decoded by the program's own decoders; throws
// AppError when the bytes do not decode.
Picture LitLampPicture(int side);      // 13 at 96 DPI
Picture UnlitLampPicture(int side);    // 13 at 96 DPI
Picture InformationPicture(int side);  // 46 at 96 DPI

}  // namespace qf
