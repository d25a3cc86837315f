#pragma once

#include "codecs/picture_decoder.h"

namespace qf {

// True when every pixel of the raster's frame has alpha 255; decoders use it
// to set BgraRaster::opaque for formats that may or may not carry alpha.
bool AllAlphaOpaque(const BgraRaster& raster);

}  // namespace qf
