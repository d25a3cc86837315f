#pragma once

#include "codecs/picture_decoder.h"

namespace qf {

// Darkens each pixel's blue, green and red by its alpha, rounding as
// MulDiv(c, a, 255) does; alpha stays. Nothing is blended with the base
// colour, so a transparent pixel turns black. Opaque rasters are left alone.
void PremultiplyAlpha(BgraRaster& raster);

}  // namespace qf
