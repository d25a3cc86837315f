#pragma once

#include <cstdint>
#include <span>

namespace qf {

// How a TIFF's first directory lays out the first frame's raw samples. The
// header alone can claim gigabytes in a few bytes, and readers allocate and
// clear a whole strip before its data shows that it is not there.
struct TiffLayout {
  std::uint64_t stripBytes = 0;    // one strip, or one tile, as a reader holds it
  std::uint64_t bitsPerPixel = 0;  // samples per pixel times bits per sample
};

// The most sample bits a pixel may have: eight 64-bit samples, far beyond
// any picture that a reader turns into colour and alpha.
constexpr std::uint64_t kMostTiffBitsPerPixel = 512;

// All zero when the header or first directory cannot be read; the reader
// refuses such a file itself.
TiffLayout FirstTiffLayout(std::span<const std::uint8_t> bytes);

}  // namespace qf
