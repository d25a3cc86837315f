#include "ui/picture_resize.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace qf {
namespace {

using Pixel = std::array<std::uint8_t, 4>;  // blue, green, red, alpha

BgraRaster RasterOf(int width, int height, const std::vector<Pixel>& pixels) {
  BgraRaster raster;
  raster.width = width;
  raster.height = height;
  raster.opaque = false;
  for (const Pixel& pixel : pixels) raster.pixels.insert(raster.pixels.end(), pixel.begin(), pixel.end());
  return raster;
}

Pixel At(const BgraRaster& raster, int x, int y) {
  const std::uint8_t* p = raster.pixels.data() + (std::size_t(y) * raster.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

TEST(PictureResize, HalvingAveragesEachTwoByTwoBlockAlphaIncluded) {
  const Pixel a{200, 100, 0, 255}, b{0, 0, 0, 0}, c{40, 80, 120, 160}, d{255, 255, 255, 255};
  const BgraRaster source = RasterOf(4, 2, {a, b, c, c, d, a, d, c});
  const BgraRaster half = ResizedByArea(source, {2, 1});
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  // (a + b + d + a) / 4 and (c + c + d + c) / 4, rounded.
  EXPECT_EQ(At(half, 0, 0), (Pixel{164, 114, 64, 191}));
  EXPECT_EQ(At(half, 1, 0), (Pixel{94, 124, 154, 184}));
}

TEST(PictureResize, AThirdOfAPixelCountsForAThird) {
  // Three source columns into two: each output covers one and a half.
  const Pixel black{0, 0, 0, 255}, white{255, 255, 255, 255}, grey{90, 90, 90, 255};
  const BgraRaster source = RasterOf(3, 1, {black, white, grey});
  const BgraRaster resized = ResizedByArea(source, {2, 1});
  EXPECT_EQ(At(resized, 0, 0), (Pixel{85, 85, 85, 255}));     // (0 + 255/2) / 1.5
  EXPECT_EQ(At(resized, 1, 0), (Pixel{145, 145, 145, 255}));  // (255/2 + 90) / 1.5
}

TEST(PictureResize, AnEvenPictureStaysEvenAtEverySize) {
  const Pixel lamp{12, 200, 40, 255};
  const BgraRaster source = RasterOf(52, 52, std::vector<Pixel>(52 * 52, lamp));
  for (int side : {52, 46, 39, 33, 20, 13, 1, 60}) {
    const BgraRaster resized = ResizedByArea(source, {side, side});
    ASSERT_EQ(resized.pixels.size(), std::size_t(side) * side * 4);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) ASSERT_EQ(At(resized, x, y), lamp) << side << ": " << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace qf
