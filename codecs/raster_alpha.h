#pragma once

#include "codecs/picture_decoder.h"

namespace qf {

// True when every pixel of `raster`'s frame has alpha 255, so that callers
// may mark it opaque and skip alpha work.
bool AllAlphaOpaque(const BgraRaster& raster);

}  // namespace qf
