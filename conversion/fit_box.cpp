#include "conversion/fit_box.h"

#include <algorithm>

#include "base/app_error.h"
#include "system/memory_budget.h"

namespace qf {

namespace {

std::uint64_t RasterBytes(std::int32_t width, std::int32_t height) {
  return std::uint64_t(width) * std::uint64_t(height) * 4;
}

}  // namespace

void CheckBoxSize(std::int32_t width, std::int32_t height) {
  if (width < 0 || height < 0 || RasterBytes(width, height) > MemoryBudgetBytes()) {
    throw AppError(Failure::kOutOfResources);
  }
}

void CheckBoxAndPictureSize(std::int32_t boxWidth, std::int32_t boxHeight,
                            std::int32_t pictureWidth, std::int32_t heldRows) {
  const std::uint64_t stretchRows = RasterBytes(pictureWidth, boxHeight) * 2;
  if (RasterBytes(boxWidth, boxHeight) + RasterBytes(pictureWidth, heldRows) + stretchRows >
      MemoryBudgetBytes()) {
    throw AppError(Failure::kOutOfResources);
  }
}

void FillBox(FitBox& box, std::int32_t width, std::int32_t height, std::uint32_t colour) {
  box.width = width;
  box.height = height;
  // Every byte is painted below: the old ones need not move on growth.
  box.pixels.clear();
  box.pixels.resize(std::size_t(height) * box.stride());
  const std::uint8_t pixel[4] = {std::uint8_t(colour >> 16), std::uint8_t(colour >> 8),
                                 std::uint8_t(colour), 0};
  if (box.pixels.empty()) return;
  std::uint8_t* first = box.row(0);
  for (std::int32_t x = 0; x < width; ++x) std::copy_n(pixel, 4, first + std::size_t(x) * 4);
  for (std::int32_t y = 1; y < height; ++y) std::copy_n(first, box.stride(), box.row(y));
}

}  // namespace qf
