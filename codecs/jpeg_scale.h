#pragma once

// jpeglib.h needs FILE and size_t declared before it.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include "codecs/picture_decoder.h"

namespace qf {

// Sets the smallest of the DCT scales 1/8, 2/8, 4/8 and 8/8 whose output
// still covers `atLeast` (full size when none does). libjpeg-turbo has fast
// paths for these; the other eighths decode slower than the next larger of
// them. Needs the header read; may raise a libjpeg error.
void ChooseJpegScale(jpeg_decompress_struct& cinfo, PixelSize atLeast);

}  // namespace qf
