#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "conversion/fit_box.h"
#include "conversion/placement.h"
#include "codecs/picture_decoder.h"

namespace qf {

// Integer weights that map a source axis onto the visible part of a
// destination axis by area: output i averages the source stretch
// [i*s/d, (i+1)*s/d), each source pixel weighted by how much of it falls
// inside. The weights of one output add up to exactly `one`.
struct AxisWeights {
  std::int32_t taps = 0;             // stride of `weights`
  std::vector<std::int32_t> first;   // first source pixel per visible output
  std::vector<std::int32_t> count;   // source pixels per visible output
  std::vector<std::int32_t> weights;

  void compute(std::int32_t sourceLength, std::int32_t destLength, std::int32_t visibleFirst,
               std::int32_t visibleLast, std::int32_t one);
};

// Stretches a whole raster onto a placement in the fit box, each box pixel
// receiving the area-weighted average of the source part under it, whether
// reducing or enlarging. Box pixels outside the placement keep their colour;
// parts of the placement outside the box are never computed. Alpha takes no
// part. Weights and the intermediate row are kept for the next picture.
class AreaStretch {
 public:
  void run(const BgraRaster& source, const Placement& placement, FitBox& box);

 private:
  // The vertical average for visible output row `output` into row_.
  void averageDown(const BgraRaster& source, std::size_t output, std::int32_t firstColumn,
                   std::size_t width);
  // The horizontal average of row_ into the visible part of a box row.
  void averageAcross(std::int32_t firstColumn, std::uint8_t* out);

  AxisWeights horizontal_;
  AxisWeights vertical_;
  std::vector<std::uint32_t> sums_;  // the row being averaged down
  std::vector<std::uint16_t> row_;   // the row averaged down, 8 fraction bits
};

}  // namespace qf
