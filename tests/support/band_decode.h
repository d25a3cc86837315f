#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "codecs/picture_decoder.h"
#include "conversion/fit_box.h"

namespace qf::test {

// A picture decoded both ways a decoder offers: whole, then stretched in
// one go; and in bands, each premultiplied and stretched as it comes, as
// the converter does. A streaming decoder must give the same frame and the
// same box either way.
struct DecodedBothWays {
  BgraRaster whole;                   // the whole decode's frame
  std::vector<std::uint8_t> banded;   // the bands' rows, joined
  std::vector<int> bandHeights;
  FitBox wholeBox;
  FitBox bandedBox;
};

// Decodes with the decoders `open` chooses, at the stored size, and
// stretches into a boxWidth x boxHeight box placed as the converter places
// it. Throws what decoding throws.
DecodedBothWays DecodeBothWays(PictureOpener open, std::span<const std::uint8_t> bytes,
                               int boxWidth, int boxHeight);

// Adds a failure to the calling test where the two ways differ, and where
// the band path held the whole frame at once although `streams`.
void ExpectSameBothWays(const DecodedBothWays& decoded, bool streams);

// Converts `bytes`, saved as `fileName` in a folder of its own, with the
// decoders `open` chooses: adds a failure to the calling test unless the
// conversion is refused as a bad picture and writes nothing, as a picture
// whose data ends part way through its bands must be.
void ExpectBadPictureWithNothingWritten(PictureOpener open, std::span<const std::uint8_t> bytes,
                                        const char* fileName);

}  // namespace qf::test
