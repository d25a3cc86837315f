#pragma once

#include <cstdint>

#include "codecs/picture_decoder.h"

namespace qf {

// Refuses, before anything is allocated, a picture whose decoded frame
// (4 bytes a pixel) would not fit the memory budget: throws
// AppError(Failure::kOutOfResources). Sizes of 0 or less count as bad data.
void CheckPictureFitsBudget(long long width, long long height);

// The same for `bytes` that a reader must hold at once besides the frame,
// such as a TIFF reader's strip of raw samples.
void CheckBytesFitBudget(std::uint64_t bytes);

// Makes `out` a width x height frame and returns its first byte. The buffer
// only ever grows and is not cleared: the decoder writes every byte. Throws
// AppError(Failure::kOutOfResources) when memory runs out.
std::uint8_t* PrepareRaster(BgraRaster& out, int width, int height);

}  // namespace qf
