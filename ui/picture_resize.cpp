#include "ui/picture_resize.h"

#include <cstdint>

#include "conversion/area_stretch.h"

namespace qf {

BgraRaster ResizedByArea(const BgraRaster& source, PixelSize size) {
  constexpr std::int32_t kOne = 1 << 12;  // each axis's weights add up to this
  AxisWeights across;
  AxisWeights down;
  across.compute(source.width, size.width, 0, size.width, kOne);
  down.compute(source.height, size.height, 0, size.height, kOne);

  BgraRaster resized;
  resized.width = size.width;
  resized.height = size.height;
  resized.opaque = source.opaque;
  resized.pixels.resize(static_cast<std::size_t>(size.width) * size.height * 4);
  const std::size_t stride = static_cast<std::size_t>(source.width) * 4;
  std::uint8_t* out = resized.pixels.data();
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      std::uint64_t sums[4] = {};
      for (int j = 0; j < down.count[y]; ++j) {
        const std::uint64_t rowWeight = down.weights[std::size_t(y) * down.taps + j];
        const std::uint8_t* row = source.pixels.data() + std::size_t(down.first[y] + j) * stride;
        for (int i = 0; i < across.count[x]; ++i) {
          const std::uint64_t weight = rowWeight * across.weights[std::size_t(x) * across.taps + i];
          const std::uint8_t* pixel = row + std::size_t(across.first[x] + i) * 4;
          for (int c = 0; c < 4; ++c) sums[c] += weight * pixel[c];
        }
      }
      constexpr std::uint64_t kWhole = std::uint64_t{kOne} * kOne;
      for (int c = 0; c < 4; ++c) *out++ = static_cast<std::uint8_t>((sums[c] + kWhole / 2) / kWhole);
    }
  }
  return resized;
}

}  // namespace qf
