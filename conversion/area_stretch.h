#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "conversion/fit_box.h"
#include "conversion/placement.h"
#include "conversion/vector_path.h"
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

  // One past the last source pixel of visible output `out`.
  std::int32_t end(std::size_t out) const { return first[out] + count[out]; }

  void compute(std::int32_t sourceLength, std::int32_t destLength, std::int32_t visibleFirst,
               std::int32_t visibleLast, std::int32_t one);
};

// Stretches a raster onto a placement in the fit box, each box pixel
// receiving the area-weighted average of the source part under it, whether
// reducing or enlarging. Box pixels outside the placement keep their colour;
// parts of the placement outside the box are never computed. Alpha takes no
// part. Weights and working rows are kept for the next picture.
//
// The source may come whole (run) or in bands of rows as a decoder hands
// them on (start, then add for every band, top to bottom): each box row is
// finished as soon as its last source row has come, so the source never
// needs to exist whole. Both ways give the same bytes. The loops take the
// path StretchVectorPath names when the stretch starts.
class AreaStretch {
 public:
  void run(const BgraRaster& source, const Placement& placement, FitBox& box);

  // Prepares for a source of `sourceSize`; `box` must stay until the last
  // band has been added.
  void start(PixelSize sourceSize, const Placement& placement, FitBox& box);
  // Rows [firstRow, firstRow + band.height) of the source, band.width wide.
  // Rows no visible box row needs are passed over.
  void add(const BgraRaster& band, std::int32_t firstRow);

 private:
  // Weighs the band's source rows under visible box row `output` into its
  // working row, starting its sums at its first source row.
  void addRows(const BgraRaster& band, std::int32_t firstRow, std::int32_t output);
  // The horizontal average of visible box row `output`'s vertical sums,
  // into the box.
  void averageAcross(std::int32_t output);
  std::uint32_t* sumsOf(std::int32_t output) {
    return sums_.data() + std::size_t(output % openLimit_) * width_;
  }

  AxisWeights horizontal_;
  AxisWeights vertical_;
  FitBox* box_ = nullptr;
  VectorPath path_ = VectorPath::Baseline;  // the loops' path, picked at start
  std::int32_t firstColumn_ = 0;  // first source column any output needs
  std::size_t width_ = 0;         // samples per working row, 4 per column
  std::int32_t firstBoxRow_ = 0;     // box row of visible output 0
  std::int32_t firstBoxColumn_ = 0;  // box column of visible output 0
  std::int32_t finished_ = 0;     // visible outputs written into the box
  std::int32_t openLimit_ = 1;    // most outputs a source row lies under
  std::vector<std::uint32_t> sums_;  // one working row per open output
};

}  // namespace qf
