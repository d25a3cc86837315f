#include "codecs/raster_alpha.h"

#include <cstddef>

namespace qf {

bool AllAlphaOpaque(const BgraRaster& raster) {
  const std::size_t bytes = std::size_t{4} * static_cast<std::size_t>(raster.width) *
                            static_cast<std::size_t>(raster.height);
  for (std::size_t alpha = 3; alpha < bytes; alpha += 4) {
    if (raster.pixels[alpha] != 255) return false;
  }
  return true;
}

}  // namespace qf
