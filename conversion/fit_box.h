#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "system/large_buffer.h"

namespace qf {

// The output picture before encoding: blue, green, red and an unused byte
// per pixel, rows top to bottom. The buffer is reused from one picture to
// the next.
struct FitBox {
  std::int32_t width = 0;
  std::int32_t height = 0;
  PixelBytes pixels;

  std::size_t stride() const { return std::size_t(width) * 4; }
  std::uint8_t* row(std::int32_t y) { return pixels.data() + std::size_t(y) * stride(); }
  const std::uint8_t* row(std::int32_t y) const { return pixels.data() + std::size_t(y) * stride(); }
};

// Refuses a box that cannot exist (a negative side) or would not fit the
// memory budget with "システムリソースが足りません", before any memory is
// touched.
void CheckBoxSize(std::int32_t width, std::int32_t height);

// The same once the picture's stored size is known: box, the `heldRows` of
// the picture a decoder holds at once (its band, or its whole frame) and
// the stretch's rows (at most one per box row, 8 bytes per picture pixel)
// must fit the budget together.
void CheckBoxAndPictureSize(std::int32_t boxWidth, std::int32_t boxHeight,
                            std::int32_t pictureWidth, std::int32_t heldRows);

// Sizes the box and paints all of it with `colour`, laid out 0x00BBGGRR.
void FillBox(FitBox& box, std::int32_t width, std::int32_t height, std::uint32_t colour);

}  // namespace qf
