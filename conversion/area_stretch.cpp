#include "conversion/area_stretch.h"

#include <algorithm>
#include <cstddef>

#include "conversion/cpu_clones.h"

namespace qf {
namespace {

// Both passes use 15-bit weights: the vertical pass turns 8-bit samples into
// 16-bit ones with 8 fraction bits, the horizontal pass turns those back
// into bytes. Products of 16-bit values and sums stay below 2^31 either way,
// so the compiler vectorises the loops over unsigned 32-bit lanes.
constexpr int kWeightBits = 15;
constexpr int kFractionBits = 8;
constexpr std::int32_t kOne = std::int32_t{1} << kWeightBits;

}  // namespace

void AxisWeights::compute(std::int32_t sourceLength, std::int32_t destLength,
                          std::int32_t visibleFirst, std::int32_t visibleLast, std::int32_t one) {
  // Work in units of 1/destLength source pixel: output i spans
  // [i*s, (i+1)*s) and source pixel k spans [k*d, (k+1)*d).
  const std::int64_t s = sourceLength;
  const std::int64_t d = destLength;
  const std::int32_t outputs = visibleLast - visibleFirst;
  taps = static_cast<std::int32_t>((s + d - 1) / d + 1);
  first.assign(outputs, 0);
  count.assign(outputs, 0);
  weights.assign(std::size_t(outputs) * taps, 0);
  for (std::int32_t out = 0; out < outputs; ++out) {
    const std::int64_t begin = (visibleFirst + out) * s;
    const std::int64_t end = begin + s;
    const std::int64_t firstPixel = begin / d;
    const std::int64_t lastPixel = (end + d - 1) / d;  // exclusive
    first[out] = static_cast<std::int32_t>(firstPixel);
    count[out] = static_cast<std::int32_t>(lastPixel - firstPixel);
    // Rounding the running total rather than each weight keeps every weight
    // within one unit and makes them add up to `one` exactly.
    std::int64_t covered = 0;
    std::int64_t previous = 0;
    std::int32_t* weight = &weights[std::size_t(out) * taps];
    for (std::int64_t pixel = firstPixel; pixel < lastPixel; ++pixel) {
      covered += std::min((pixel + 1) * d, end) - std::max(pixel * d, begin);
      const std::int64_t total = (covered * one + s / 2) / s;
      *weight++ = static_cast<std::int32_t>(total - previous);
      previous = total;
    }
  }
}

QF_AVX2_CLONE
void AreaStretch::averageDown(const BgraRaster& source, std::size_t output,
                              std::int32_t firstColumn, std::size_t width) {
  const std::size_t sourceStride = std::size_t(source.width) * 4;
  const std::uint8_t* origin = source.pixels.data() + std::size_t(firstColumn) * 4 +
                               std::size_t(vertical_.first[output]) * sourceStride;
  const std::int32_t* weights = &vertical_.weights[output * vertical_.taps];
  constexpr int kShift = kWeightBits - kFractionBits;
  constexpr std::uint32_t kRounding = std::uint32_t{1} << (kShift - 1);
  std::uint32_t* sums = sums_.data();
  const auto firstWeight = static_cast<std::uint16_t>(weights[0]);
  for (std::size_t i = 0; i < width; ++i) sums[i] = kRounding + std::uint32_t(origin[i] * firstWeight);
  for (std::int32_t k = 1; k < vertical_.count[output]; ++k) {
    const auto weight = static_cast<std::uint16_t>(weights[k]);
    const std::uint8_t* in = origin + std::size_t(k) * sourceStride;
    for (std::size_t i = 0; i < width; ++i) sums[i] += std::uint32_t(in[i] * weight);
  }
  std::uint16_t* out = row_.data();
  for (std::size_t i = 0; i < width; ++i) out[i] = static_cast<std::uint16_t>(sums[i] >> kShift);
}

QF_AVX2_CLONE
void AreaStretch::averageAcross(std::int32_t firstColumn, std::uint8_t* out) {
  const std::size_t outputs = horizontal_.first.size();
  constexpr int kShift = kWeightBits + kFractionBits;
  constexpr std::uint32_t kRounding = std::uint32_t{1} << (kShift - 1);
  for (std::size_t x = 0; x < outputs; ++x, out += 4) {
    const std::uint16_t* pixel = row_.data() + std::size_t(horizontal_.first[x] - firstColumn) * 4;
    const std::int32_t* weight = &horizontal_.weights[x * horizontal_.taps];
    std::uint32_t sum[4] = {kRounding, kRounding, kRounding, kRounding};
    for (std::int32_t k = 0; k < horizontal_.count[x]; ++k, pixel += 4) {
      const auto w = static_cast<std::uint16_t>(weight[k]);
      for (int c = 0; c < 4; ++c) sum[c] += std::uint32_t(pixel[c] * w);
    }
    out[0] = static_cast<std::uint8_t>(sum[0] >> kShift);
    out[1] = static_cast<std::uint8_t>(sum[1] >> kShift);
    out[2] = static_cast<std::uint8_t>(sum[2] >> kShift);
    out[3] = 0;
  }
}

// Defined after the loops it calls: Clang clones a function for AVX2 only
// if no call to it comes first.
void AreaStretch::run(const BgraRaster& source, const Placement& placement, FitBox& box) {
  const VisibleSpan columns = VisiblePart(placement.x, placement.width, box.width);
  const VisibleSpan rows = VisiblePart(placement.y, placement.height, box.height);
  if (columns.first == columns.last || rows.first == rows.last) return;
  if (source.width <= 0 || source.height <= 0) return;

  horizontal_.compute(source.width, placement.width, columns.first - placement.x,
                      columns.last - placement.x, kOne);
  vertical_.compute(source.height, placement.height, rows.first - placement.y,
                    rows.last - placement.y, kOne);
  // Each box row is first averaged down the source rows, over whole rows,
  // which vectorises well, then across; one row at a time, so that the
  // intermediate row stays in cache and nothing the size of the picture is
  // needed besides the picture itself.
  const std::int32_t firstColumn = horizontal_.first.front();
  const std::int32_t lastColumn = horizontal_.first.back() + horizontal_.count.back();
  const std::size_t width = std::size_t(lastColumn - firstColumn) * 4;
  sums_.resize(width);
  row_.resize(width);
  for (std::int32_t y = rows.first; y < rows.last; ++y) {
    averageDown(source, std::size_t(y - rows.first), firstColumn, width);
    averageAcross(firstColumn, box.row(y) + std::size_t(columns.first) * 4);
  }
}

}  // namespace qf
