#pragma once

#include <array>
#include <cstdint>

#include "codecs/picture_decoder.h"
#include "system/byte_source.h"

namespace qf {

// A GIF's first image as its header, colour tables and extensions describe
// it, with colours as Qt's reader gives them, so that a GIF decodes to the
// pixels it always did.
struct GifLayout {
  // The logical screen, which is what is delivered; a side of 0 is taken
  // from the image's far edge.
  PixelSize screen;
  // The first image's place on the screen, which it may reach past.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool interlaced = false;
  // A Graphic Control Extension before the image names a transparent
  // index. Without one every pixel is opaque.
  bool translucent = false;
  // B, G, R, A for each index of the image's pixels: the image's colour
  // table (local, else global) opaque, the transparent index with alpha 0,
  // and the indices past the table transparent white; without any table
  // transparent black up to the global table's stated size and transparent
  // white past it. Alpha is 255 throughout when not `translucent`.
  std::array<std::array<std::uint8_t, 4>, 256> colours{};
  // The screen's pixels that the image leaves: the transparent index's
  // colour, else the background index's where there is a global table,
  // when the image does not cover the screen (a local table's entries
  // count as black there: Qt fills the screen before it has read them);
  // otherwise black.
  std::array<std::uint8_t, 4> background{};
  int codeSize = 0;          // LZW minimum code size, 0 to 12
  std::uint64_t dataAt = 0;  // the image's first data sub-block

  // The image starts at the screen's corner and reaches at least its far
  // edges, so that every pixel delivered comes from the image's data.
  bool coversScreen() const;
};

// Reads a GIF87a or GIF89a file up to its first image's data. Throws
// AppError(Failure::kBadPicture) for another signature, a file that ends
// first, an unknown block before the image, a trailer before any image, a
// code size past 12 and a screen with no pixels; AppError(kStreamRead) as
// the source's readAt.
GifLayout ReadGifLayout(BufferedReader& file);

}  // namespace qf
