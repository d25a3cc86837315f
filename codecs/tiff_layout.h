#pragma once

#include <cstdint>

#include "system/byte_source.h"

namespace qf {

// How a TIFF's first directory lays out the first frame's raw samples. The
// header alone can claim gigabytes in a few bytes, and readers allocate and
// clear a whole strip before its data shows that it is not there.
struct TiffLayout {
  std::uint64_t stripBytes = 0;    // one strip, or one tile, as a reader holds it
  std::uint64_t bitsPerPixel = 0;  // samples per pixel times bits per sample
  std::uint64_t frameBytes = 0;    // all of the frame's raw samples, counted low
  std::uint64_t compression = 1;   // the directory's scheme; 1 is none
  std::uint64_t tileRows = 0;      // the rows of one row of tiles; 0 for strips
};

// The most sample bits a pixel may have: eight 64-bit samples, far beyond
// any picture that a reader turns into colour and alpha.
constexpr std::uint64_t kMostTiffBitsPerPixel = 512;

// No strip and no frame when the header or first directory cannot be read:
// the reader refuses such a file itself.
TiffLayout FirstTiffLayout(ByteSource& file);

// Whether a file of `fileBytes` could hold the frame's samples under the
// largest expansion that its compression allows. Readers set the whole frame
// up before they find its data missing, so a few bytes that claim a huge
// frame would cost seconds and gigabytes. True for schemes without a useful
// bound (JPEG, fax): the reader has to find those out for itself.
bool FileCanHoldFrame(const TiffLayout& layout, std::uint64_t fileBytes);

}  // namespace qf
