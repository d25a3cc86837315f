#pragma once

#include "conversion/placement.h"
#include "codecs/picture_decoder.h"

namespace qf {

// The least size a picture stored at `stored` must be decoded at for
// `placement`. A decoder that can reduce while decoding (JPEG DCT scaling)
// may go this far down: at least twice the destination, so that the area
// average still does the real work and the result looks the same as from
// the full picture.
PixelSize DecodeSizeFor(PixelSize stored, const Placement& placement);

}  // namespace qf
