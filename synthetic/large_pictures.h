#pragma once

#include <filesystem>

namespace qf::synthetic {

// Pictures of any size written row by row, never held whole: 8-bit RGB,
// gradients under a little noise, so that they compress about as a scan
// or a rendered chart does. The same size gives the same picture.
// Throw std::runtime_error when the file cannot be written.

// PNG, not interlaced, deflate level 1.
void WriteLargePng(const std::filesystem::path& file, int width, int height);
// TIFF in LZW strips of libtiff's default height.
void WriteLargeTiff(const std::filesystem::path& file, int width, int height);
// BMP, 24 bits, bottom-up.
void WriteLargeBmp(const std::filesystem::path& file, int width, int height);
// GIF in greys of the RGB samples, LZW codes of literals only.
void WriteLargeGif(const std::filesystem::path& file, int width, int height);

}  // namespace qf::synthetic
