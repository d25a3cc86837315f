#include "conversion/placement.h"

#include <algorithm>

#include "conversion/extended_real.h"
#include "base/app_error.h"

namespace qf {
namespace {

std::int32_t FloorHalf(std::int32_t value) {
  return value >= 0 ? value / 2 : -((1 - value) / 2);
}

}  // namespace

Placement PlacePicture(std::int32_t pictureWidth, std::int32_t pictureHeight,
                       std::int32_t boxWidth, std::int32_t boxHeight) {
  if (boxHeight == 0) {
    throw AppError(boxWidth == 0 ? Failure::kFloatInvalid : Failure::kFloatDivideByZero);
  }
  const ExtendedReal pictureRatio = ExtendedReal::Quotient(pictureWidth, pictureHeight);
  const ExtendedReal boxRatio = ExtendedReal::Quotient(boxWidth, boxHeight);
  Placement placement;
  if (pictureRatio >= boxRatio) {
    placement.width = boxWidth;
    placement.height = static_cast<std::int32_t>(
        ExtendedReal::Quotient(boxWidth, pictureWidth).times(pictureHeight).ceil());
    placement.y = FloorHalf(boxHeight - placement.height);
  } else {
    placement.height = boxHeight;
    placement.width = static_cast<std::int32_t>(
        ExtendedReal::Quotient(boxHeight, pictureHeight).times(pictureWidth).ceil());
    placement.x = FloorHalf(boxWidth - placement.width);
  }
  return placement;
}

VisibleSpan VisiblePart(std::int32_t start, std::int32_t length, std::int32_t boxLength) {
  const std::int64_t first = std::max<std::int64_t>(start, 0);
  const std::int64_t last = std::min<std::int64_t>(std::int64_t{start} + length, boxLength);
  if (last <= first) return {};
  return {static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)};
}

}  // namespace qf
