#include "conversion/premultiply.h"

#include <cstddef>

namespace qf {

void PremultiplyAlpha(BgraRaster& raster) {
  if (raster.opaque) return;
  std::uint8_t* pixel = raster.pixels.data();
  const std::size_t count = std::size_t(raster.width) * std::size_t(raster.height);
  for (std::size_t i = 0; i < count; ++i, pixel += 4) {
    const unsigned alpha = pixel[3];
    for (int channel = 0; channel < 3; ++channel) {
      pixel[channel] = static_cast<std::uint8_t>((pixel[channel] * alpha + 127) / 255);
    }
  }
}

}  // namespace qf
