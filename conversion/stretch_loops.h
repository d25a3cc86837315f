#pragma once

#include <cstddef>
#include <cstdint>

#include "conversion/area_stretch.h"
#include "conversion/vector_path.h"

namespace qf {

// The stretch's two passes use 15-bit weights: the vertical pass turns 8-bit
// samples into 16-bit ones with 8 fraction bits, the horizontal pass turns
// those back into bytes. Products of 16-bit values and sums stay below 2^31
// either way, so the compiler vectorises the loops over unsigned 32-bit
// lanes.
constexpr int kWeightBits = 15;
constexpr int kFractionBits = 8;
constexpr std::int32_t kOne = std::int32_t{1} << kWeightBits;

// Source rows the vertical pass weighs in one sweep.
constexpr int kRowsAtOnce = 4;

// The vertical pass: weighs up to kRowsAtOnce source rows of `width` bytes
// into one working row of `width` sums, starting the sums (with their
// rounding) when `start` is set, adding to them otherwise. A row that is
// missing comes with weight 0 and any readable row of the same width.
using SumRowsLoop = void(std::uint32_t* sums, const std::uint8_t* const (&rows)[kRowsAtOnce],
                         const std::uint32_t (&weights)[kRowsAtOnce], bool start,
                         std::size_t width);

// The horizontal pass: averages a finished working row across into the
// visible outputs of `axis`, one BGRx pixel each from `out` on. `sums` is
// indexed from source column 0, four sums a column; only the columns the
// axis names are read.
using AverageAcrossLoop = void(const std::uint32_t* sums, const AxisWeights& axis,
                               std::uint8_t* out);

// Each pass as built for `path`.
SumRowsLoop* SumRowsFor(VectorPath path);
AverageAcrossLoop* AverageAcrossFor(VectorPath path);

}  // namespace qf
