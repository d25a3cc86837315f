#pragma once

#include <cstdint>

namespace qf {

// Where the stretched picture lands in the fit box: left, top, width,
// height. It may start at -1 or reach one pixel past the box.
struct Placement {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// Fits a w x h picture into a W x H box, keeping its proportions, centred;
// the odd leftover row or column goes to the bottom or right. The ratios and
// products are rounded to a 64-bit significand as the x87 unit does, which
// decides a pixel here and there. A box height of 0 fails like the
// floating-point unit would: division by zero, or invalid when W is 0 too.
Placement PlacePicture(std::int32_t pictureWidth, std::int32_t pictureHeight,
                       std::int32_t boxWidth, std::int32_t boxHeight);

// The box columns (or rows) that a placement covers: [first, last).
struct VisibleSpan {
  std::int32_t first = 0;
  std::int32_t last = 0;
};
VisibleSpan VisiblePart(std::int32_t start, std::int32_t length, std::int32_t boxLength);

}  // namespace qf
