#pragma once

#include "codecs/picture_decoder.h"

namespace qf {

// `source`, blue, green, red and alpha premultiplied, at `size` by area
// averaging: each new pixel is the average of the source pixels under it,
// weighted by how much of each it covers, alpha alike. Reducing a larger
// rendering this way draws a picture at any size without blurring it as an
// enlargement would. `size` must not be empty.
BgraRaster ResizedByArea(const BgraRaster& source, PixelSize size);

}  // namespace qf
