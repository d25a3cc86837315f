#pragma once

#include <vector>

#include "codecs/picture_decoder.h"

namespace qf::test {

// What each picture in tests/fixtures/pictures decodes to, for every
// edition's decoders: size, whether all alpha is 255, and sample pixels.
struct Bgra {
  int b, g, r, a;
};

struct PixelCheck {
  int x, y;
  Bgra colour;
};

struct FixtureCase {
  const char* file;
  int width, height;
  bool opaque;
  int tolerance;  // per channel; lossy formats need some
  std::vector<PixelCheck> pixels;
};

const std::vector<FixtureCase>& FixtureCases();

// Fails the calling test for every fixture that `open`'s decoder does not
// deliver at its stored size with the expected colours.
void ExpectFixturesDecodeWith(PictureOpener open);

}  // namespace qf::test
