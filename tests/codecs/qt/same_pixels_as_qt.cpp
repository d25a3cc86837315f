#include "tests/codecs/qt/same_pixels_as_qt.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace qf::test {

void ExpectSamePixelsAsQt(const BgraRaster& ours, const BgraRaster& qts) {
  ASSERT_EQ(ours.width, qts.width);
  ASSERT_EQ(ours.height, qts.height);
  const std::size_t frameBytes = std::size_t{4} * ours.width * ours.height;
  int differing = 0;
  for (std::size_t i = 0; i < frameBytes; ++i) {
    if (ours.pixels[i] == qts.pixels[i]) continue;
    if (++differing <= 4) {
      ADD_FAILURE() << "byte " << i % 4 << " of pixel " << i / 4 % ours.width << "," << i / 4 / ours.width << ": "
                    << int(ours.pixels[i]) << ", Qt " << int(qts.pixels[i]);
    }
  }
}

}  // namespace qf::test
