#include "conversion/area_stretch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <string>

#include "conversion/premultiply.h"
#include "tests/conversion/vector_paths.h"

namespace qf {
namespace {

BgraRaster NoiseRaster(int width, int height, unsigned seed) {
  BgraRaster raster;
  raster.width = width;
  raster.height = height;
  raster.pixels.resize(std::size_t(width) * height * 4);
  std::mt19937 random(seed);
  for (std::uint8_t& byte : raster.pixels) byte = static_cast<std::uint8_t>(random());
  raster.opaque = false;
  return raster;
}

// How much of source pixel `pixel` lies under destination pixel `out` when
// `source` pixels are spread over `dest` pixels.
double Overlap(int pixel, int out, int source, int dest) {
  const double scale = double(source) / dest;
  const double begin = std::max<double>(pixel, out * scale);
  const double end = std::min<double>(pixel + 1, (out + 1) * scale);
  return std::max(0.0, end - begin);
}

// The plain definition: the area-weighted average of the source under each
// destination pixel, in doubles.
double ReferenceAverage(const BgraRaster& source, const Placement& p, int outX, int outY,
                        int channel) {
  double sum = 0;
  double area = 0;
  for (int sy = 0; sy < source.height; ++sy) {
    const double wy = Overlap(sy, outY, source.height, p.height);
    if (wy == 0) continue;
    for (int sx = 0; sx < source.width; ++sx) {
      const double weight = wy * Overlap(sx, outX, source.width, p.width);
      sum += weight * source.pixels[(std::size_t(sy) * source.width + sx) * 4 + channel];
      area += weight;
    }
  }
  return sum / area;
}

struct StretchCase {
  const char* name;
  int sourceWidth, sourceHeight;
  Placement placement;
  int boxWidth, boxHeight;
};

const StretchCase kCases[] = {
    {"enlarge 1x1", 1, 1, {0, 0, 5, 4}, 5, 4},
    {"enlarge 2x3 with band", 2, 3, {1, 0, 7, 9}, 9, 9},
    {"enlarge by non-integer factors", 5, 3, {0, 0, 12, 7}, 12, 7},
    {"reduce by non-integer factors", 7, 5, {0, 1, 3, 2}, 3, 4},
    {"reduce strongly", 97, 61, {0, 2, 9, 6}, 9, 10},
    {"clip the first row", 10, 10, {0, -1, 4, 5}, 4, 4},
    {"clip the first column and the last row", 9, 4, {-1, 0, 6, 4}, 5, 3},
    {"bands on all sides", 13, 7, {2, 3, 5, 3}, 9, 8},
    {"one row", 100, 1, {0, 2, 10, 1}, 10, 5},
    {"one to one", 6, 4, {0, 0, 6, 4}, 6, 4},
};

// The stretch's tests, once on each vector path.
class AreaStretchPath : public test::OnEachVectorPath {};
INSTANTIATE_TEST_SUITE_P(Paths, AreaStretchPath, test::kEveryVectorPath, test::VectorPathName);

TEST_P(AreaStretchPath, MatchesTheReferenceAverageAndKeepsTheBands) {
  AreaStretch stretch;  // shared, so that reusing its buffers is tested too
  for (const StretchCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const BgraRaster source = NoiseRaster(c.sourceWidth, c.sourceHeight, c.sourceWidth * 31 + c.sourceHeight);
    FitBox box;
    FillBox(box, c.boxWidth, c.boxHeight, 0x123456);
    stretch.run(source, c.placement, box);
    const Placement& p = c.placement;
    for (int y = 0; y < c.boxHeight; ++y) {
      for (int x = 0; x < c.boxWidth; ++x) {
        const std::uint8_t* pixel = box.row(y) + x * 4;
        const bool inside = x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
        if (!inside) {
          EXPECT_EQ(pixel[0], 0x12) << x << "," << y;
          EXPECT_EQ(pixel[1], 0x34) << x << "," << y;
          EXPECT_EQ(pixel[2], 0x56) << x << "," << y;
          continue;
        }
        for (int channel = 0; channel < 3; ++channel) {
          const double expected = ReferenceAverage(source, p, x - p.x, y - p.y, channel);
          EXPECT_LE(std::abs(pixel[channel] - expected), 1.0)
              << x << "," << y << " channel " << channel;
        }
      }
    }
  }
}

TEST_P(AreaStretchPath, UniformSourceGivesItsColourExactly) {
  AreaStretch stretch;
  for (const StretchCase& c : kCases) {
    SCOPED_TRACE(c.name);
    BgraRaster source = NoiseRaster(c.sourceWidth, c.sourceHeight, 1);
    for (std::size_t i = 0; i < source.pixels.size(); i += 4) {
      source.pixels[i] = 7;
      source.pixels[i + 1] = 128;
      source.pixels[i + 2] = 255;  // alpha stays noisy: it must not matter
    }
    FitBox box;
    FillBox(box, c.boxWidth, c.boxHeight, 0);
    stretch.run(source, c.placement, box);
    const VisibleSpan columns = VisiblePart(c.placement.x, c.placement.width, c.boxWidth);
    const VisibleSpan rows = VisiblePart(c.placement.y, c.placement.height, c.boxHeight);
    for (int y = rows.first; y < rows.last; ++y) {
      for (int x = columns.first; x < columns.last; ++x) {
        const std::uint8_t* pixel = box.row(y) + x * 4;
        EXPECT_EQ(pixel[0], 7);
        EXPECT_EQ(pixel[1], 128);
        EXPECT_EQ(pixel[2], 255);
      }
    }
  }
}

// A band of `rows` rows of `source` from `first`, as a decoder hands it on.
BgraRaster Band(const BgraRaster& source, int first, int rows) {
  BgraRaster band;
  band.width = source.width;
  band.height = rows;
  const std::size_t stride = std::size_t(source.width) * 4;
  band.pixels.assign(source.pixels.begin() + std::ptrdiff_t(first * stride),
                     source.pixels.begin() + std::ptrdiff_t((first + rows) * stride));
  return band;
}

TEST_P(AreaStretchPath, BandsOfAnyHeightGiveTheWholeRastersBytes) {
  AreaStretch whole;
  AreaStretch banded;  // shared, so that rows kept from a larger case are reused
  for (const StretchCase& c : kCases) {
    const BgraRaster source = NoiseRaster(c.sourceWidth, c.sourceHeight, c.sourceWidth + 7 * c.sourceHeight);
    FitBox expected;
    FillBox(expected, c.boxWidth, c.boxHeight, 0x123456);
    whole.run(source, c.placement, expected);
    for (int bandHeight : {1, 2, 3, 16}) {
      SCOPED_TRACE(std::string(c.name) + ", bands of " + std::to_string(bandHeight));
      FitBox box;
      FillBox(box, c.boxWidth, c.boxHeight, 0x123456);
      banded.start({source.width, source.height}, c.placement, box);
      for (int first = 0; first < source.height; first += bandHeight) {
        banded.add(Band(source, first, std::min(bandHeight, source.height - first)), first);
      }
      EXPECT_TRUE(std::equal(expected.pixels.begin(), expected.pixels.end(), box.pixels.begin()));
    }
  }
}

// The cases above, and wider ones whose rows end past any whole number of
// vectors, give the same bytes on every path.
TEST(AreaStretchPaths, GiveTheSameBytes) {
  if (!CanRun(VectorPath::Avx2)) GTEST_SKIP() << "this processor cannot run the avx2 path";
  std::vector<StretchCase> cases(std::begin(kCases), std::end(kCases));
  cases.push_back({"reduce a wide picture", 1003, 37, {0, 1, 301, 11}, 301, 13});
  cases.push_back({"enlarge onto a wide box", 37, 5, {3, 0, 1001, 15}, 1007, 15});
  cases.push_back({"reduce more than four rows into one", 509, 333, {0, 0, 67, 43}, 67, 43});
  const VectorPath before = StretchVectorPath();
  AreaStretch stretch;
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const BgraRaster source = NoiseRaster(c.sourceWidth, c.sourceHeight, c.sourceWidth ^ c.sourceHeight);
    FitBox boxes[2];
    for (const VectorPath path : {VectorPath::Baseline, VectorPath::Avx2}) {
      SetStretchVectorPath(path);
      FitBox& box = boxes[path == VectorPath::Avx2];
      FillBox(box, c.boxWidth, c.boxHeight, 0x123456);
      stretch.run(source, c.placement, box);
    }
    EXPECT_TRUE(std::equal(boxes[0].pixels.begin(), boxes[0].pixels.end(), boxes[1].pixels.begin()));
  }
  SetStretchVectorPath(before);
}

TEST(AreaStretch, WeightsOfEachOutputAddUpToOne) {
  AxisWeights weights;
  for (auto [source, dest] : {std::pair{7, 3}, {3, 7}, {35940, 437}, {1, 480}, {65500, 1}}) {
    weights.compute(source, dest, 0, dest, 1 << 22);
    for (std::size_t out = 0; out < weights.first.size(); ++out) {
      const auto begin = weights.weights.begin() + std::ptrdiff_t(out) * weights.taps;
      EXPECT_EQ(std::accumulate(begin, begin + weights.count[out], 0LL), 1 << 22)
          << source << " onto " << dest << " output " << out;
      EXPECT_GE(*std::min_element(begin, begin + weights.count[out]), 0);
    }
  }
}

TEST(Premultiply, DarkensByAlphaAsMulDivRounds) {
  struct Case {
    std::uint8_t in[4];  // B, G, R, A
    std::uint8_t out[4];
  };
  const Case cases[] = {
      {{0, 0, 255, 128}, {0, 0, 128, 128}},     // red 255 at half alpha becomes red 128
      {{255, 255, 255, 0}, {0, 0, 0, 0}},       // transparent turns black
      {{10, 200, 255, 255}, {10, 200, 255, 255}},
      {{1, 2, 3, 128}, {1, 1, 2, 128}},         // (c*a + 127) / 255, integer part
      {{255, 254, 100, 1}, {1, 1, 0, 1}},
  };
  BgraRaster raster;
  raster.width = std::size(cases);
  raster.height = 1;
  raster.opaque = false;
  for (const Case& c : cases) raster.pixels.insert(raster.pixels.end(), c.in, c.in + 4);
  PremultiplyAlpha(raster);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    for (int channel = 0; channel < 4; ++channel) {
      EXPECT_EQ(raster.pixels[i * 4 + channel], cases[i].out[channel]) << "pixel " << i;
    }
  }
}

}  // namespace
}  // namespace qf
