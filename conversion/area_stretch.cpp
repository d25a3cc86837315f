#include "conversion/area_stretch.h"

#include <algorithm>
#include <cstddef>

namespace qf {
namespace {

// Horizontal weights carry 22 bits: 255 x 2^22 stays clear of int32 overflow.
constexpr int kHorizontalBits = 22;
// The intermediate keeps 8 fraction bits, so a 16-bit value times a 15-bit
// vertical weight fits an unsigned 32-bit sum.
constexpr int kFractionBits = 8;
constexpr int kVerticalBits = 15;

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

void AreaStretch::run(const BgraRaster& source, const Placement& placement, FitBox& box) {
  const VisibleSpan columns = VisiblePart(placement.x, placement.width, box.width);
  const VisibleSpan rows = VisiblePart(placement.y, placement.height, box.height);
  if (columns.first == columns.last || rows.first == rows.last) return;
  if (source.width <= 0 || source.height <= 0) return;

  horizontal_.compute(source.width, placement.width, columns.first - placement.x,
                      columns.last - placement.x, std::int32_t{1} << kHorizontalBits);
  vertical_.compute(source.height, placement.height, rows.first - placement.y,
                    rows.last - placement.y, std::int32_t{1} << kVerticalBits);
  const std::int32_t firstRow = vertical_.first.front();
  const std::int32_t lastRow = vertical_.first.back() + vertical_.count.back();
  horizontalPass(source, firstRow, lastRow);
  verticalPass(firstRow, columns, rows, box);
}

void AreaStretch::horizontalPass(const BgraRaster& source, std::int32_t firstRow,
                                 std::int32_t lastRow) {
  const std::size_t outputs = horizontal_.first.size();
  rows_.resize(std::size_t(lastRow - firstRow) * outputs * 4);
  const std::size_t sourceStride = std::size_t(source.width) * 4;
  constexpr std::int32_t kRounding = std::int32_t{1} << (kHorizontalBits - kFractionBits - 1);
  for (std::int32_t y = firstRow; y < lastRow; ++y) {
    const std::uint8_t* in = source.pixels.data() + std::size_t(y) * sourceStride;
    std::uint16_t* out = rows_.data() + std::size_t(y - firstRow) * outputs * 4;
    for (std::size_t x = 0; x < outputs; ++x, out += 4) {
      const std::uint8_t* pixel = in + std::size_t(horizontal_.first[x]) * 4;
      const std::int32_t* weight = &horizontal_.weights[x * horizontal_.taps];
      std::int32_t sum[4] = {kRounding, kRounding, kRounding, kRounding};
      for (std::int32_t k = 0; k < horizontal_.count[x]; ++k, pixel += 4) {
        for (int c = 0; c < 4; ++c) sum[c] += pixel[c] * weight[k];
      }
      for (int c = 0; c < 4; ++c) {
        out[c] = static_cast<std::uint16_t>(sum[c] >> (kHorizontalBits - kFractionBits));
      }
    }
  }
}

void AreaStretch::verticalPass(std::int32_t firstRow, const VisibleSpan& columns,
                               const VisibleSpan& rows, FitBox& box) {
  const std::size_t width = std::size_t(columns.last - columns.first) * 4;
  sums_.resize(width);
  constexpr int kShift = kVerticalBits + kFractionBits;
  constexpr std::uint32_t kRounding = std::uint32_t{1} << (kShift - 1);
  for (std::int32_t y = rows.first; y < rows.last; ++y) {
    const std::size_t out = std::size_t(y - rows.first);
    std::uint32_t* sums = sums_.data();
    std::fill_n(sums, width, kRounding);
    for (std::int32_t k = 0; k < vertical_.count[out]; ++k) {
      const std::uint32_t weight = static_cast<std::uint32_t>(vertical_.weights[out * vertical_.taps + k]);
      const std::uint16_t* in =
          rows_.data() + std::size_t(vertical_.first[out] + k - firstRow) * width;
      for (std::size_t i = 0; i < width; ++i) sums[i] += in[i] * weight;
    }
    std::uint8_t* target = box.row(y) + std::size_t(columns.first) * 4;
    for (std::size_t i = 0; i < width; i += 4) {
      target[i] = static_cast<std::uint8_t>(sums[i] >> kShift);
      target[i + 1] = static_cast<std::uint8_t>(sums[i + 1] >> kShift);
      target[i + 2] = static_cast<std::uint8_t>(sums[i + 2] >> kShift);
      target[i + 3] = 0;
    }
  }
}

}  // namespace qf
