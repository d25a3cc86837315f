#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <cstdio>  // jpeglib.h needs FILE first
#include <jpeglib.h>

namespace qf::bench {

// Encodes an RGB picture into `out` (reused, resized to the encoded length),
// asking `rowAt(y)` for each row of 3 * width bytes, top to bottom. 4:2:0
// sampling, standard Huffman tables, one scan or, when `progressive`,
// libjpeg's usual progression of scans. Throws std::runtime_error with
// libjpeg's message on failure; no exception crosses libjpeg's frames.
void EncodeRgbJpeg(int width, int height, int quality, J_DCT_METHOD dct,
                   const std::function<const std::uint8_t*(int y)>& rowAt,
                   std::vector<std::uint8_t>& out, bool progressive = false);

}  // namespace qf::bench
