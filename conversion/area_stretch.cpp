#include "conversion/area_stretch.h"

#include <algorithm>
#include <cstddef>

#include "conversion/stretch_loops.h"

namespace qf {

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

namespace {

// The most outputs that one source row lies under at once: each needs its
// own working row while the source streams past. Both ends of the outputs'
// spans only ever move forward.
std::int32_t MostOpenAtOnce(const AxisWeights& axis) {
  std::int32_t most = 1;
  std::size_t finished = 0;
  for (std::size_t out = 0; out < axis.first.size(); ++out) {
    while (axis.end(finished) <= axis.first[out]) ++finished;
    most = std::max(most, static_cast<std::int32_t>(out - finished + 1));
  }
  return most;
}

}  // namespace

void AreaStretch::averageAcross(std::int32_t output) {
  AverageAcrossFor(path_)(sumsOf(output) - std::size_t(firstColumn_) * 4, horizontal_,
                          box_->row(firstBoxRow_ + output) + std::size_t(firstBoxColumn_) * 4);
}

void AreaStretch::addRows(const BgraRaster& band, std::int32_t firstRow, std::int32_t output) {
  const std::size_t stride = std::size_t(band.width) * 4;
  const std::uint8_t* firstColumn = band.pixels.data() + std::size_t(firstColumn_) * 4;
  const std::int32_t outputFirst = vertical_.first[output];
  const std::int32_t from = std::max(outputFirst, firstRow);
  const std::int32_t to = std::min(vertical_.end(output), firstRow + band.height);
  const std::int32_t* weights = &vertical_.weights[std::size_t(output) * vertical_.taps];
  SumRowsLoop* const sumRows = SumRowsFor(path_);
  for (std::int32_t row = from; row < to; row += kRowsAtOnce) {
    const std::uint8_t* in[kRowsAtOnce];
    std::uint32_t weight[kRowsAtOnce];
    for (int k = 0; k < kRowsAtOnce; ++k) {
      const bool present = row + k < to;
      in[k] = firstColumn + std::size_t((present ? row + k : row) - firstRow) * stride;
      weight[k] = present ? static_cast<std::uint32_t>(weights[row + k - outputFirst]) : 0;
    }
    sumRows(sumsOf(output), in, weight, row == outputFirst, width_);
  }
}

void AreaStretch::start(PixelSize sourceSize, const Placement& placement, FitBox& box) {
  box_ = &box;
  path_ = StretchVectorPath();
  finished_ = 0;
  vertical_.first.clear();  // no visible output until the checks below pass
  const VisibleSpan columns = VisiblePart(placement.x, placement.width, box.width);
  const VisibleSpan rows = VisiblePart(placement.y, placement.height, box.height);
  if (columns.first == columns.last || rows.first == rows.last) return;
  if (sourceSize.width <= 0 || sourceSize.height <= 0) return;

  horizontal_.compute(sourceSize.width, placement.width, columns.first - placement.x,
                      columns.last - placement.x, kOne);
  vertical_.compute(sourceSize.height, placement.height, rows.first - placement.y,
                    rows.last - placement.y, kOne);
  firstBoxRow_ = rows.first;
  firstBoxColumn_ = columns.first;
  // Each box row is averaged down the source rows as they come, over whole
  // rows, which vectorises well, and across once its last row has come.
  firstColumn_ = horizontal_.first.front();
  width_ = std::size_t(horizontal_.end(horizontal_.first.size() - 1) - firstColumn_) * 4;
  openLimit_ = MostOpenAtOnce(vertical_);
  sums_.resize(width_ * std::size_t(openLimit_));
}

void AreaStretch::add(const BgraRaster& band, std::int32_t firstRow) {
  // Box row by box row, each taking all its rows in the band at once. A box
  // row whose last source row is in the band is finished; those left open
  // all lie under the band's last row, so they fit the working rows.
  const auto outputs = static_cast<std::int32_t>(vertical_.first.size());
  const std::int32_t bandEnd = firstRow + band.height;
  for (std::int32_t out = finished_; out < outputs && vertical_.first[out] < bandEnd; ++out) {
    addRows(band, firstRow, out);
    if (vertical_.end(out) > bandEnd) continue;
    averageAcross(out);
    finished_ = out + 1;
  }
}

void AreaStretch::run(const BgraRaster& source, const Placement& placement, FitBox& box) {
  start({source.width, source.height}, placement, box);
  add(source, 0);
}

}  // namespace qf
