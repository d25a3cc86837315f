#pragma once

#include <cstdint>
#include <span>

#include "codecs/picture_format.h"

namespace qf {

// The system's BMP and GIF readers (Qt's, Windows Imaging Component's) pad
// a cut-off first frame silently. These checks walk the file's structure so
// a cut-off copy fails like any broken file.

// False when a BMP or GIF is cut off as below; true for the other formats.
bool FirstFrameComplete(std::span<const std::uint8_t> bytes, PictureFormat format);

// False when an uncompressed BMP ends before its last pixel row. Compressed
// BMPs (RLE, embedded JPEG/PNG) and unknown headers pass through.
bool BmpPixelDataComplete(std::span<const std::uint8_t> bytes);

// False when a GIF ends before the last data block of its first image.
bool GifFirstFrameComplete(std::span<const std::uint8_t> bytes);

}  // namespace qf
