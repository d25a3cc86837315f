#pragma once

#include <cstdint>
#include <span>

namespace qf {

// Qt's BMP and GIF readers pad a cut-off first frame silently. These checks
// walk the file's structure so a cut-off copy fails like any broken file.

// False when an uncompressed BMP ends before its last pixel row. Compressed
// BMPs (RLE, embedded JPEG/PNG) and unknown headers pass through.
bool BmpPixelDataComplete(std::span<const std::uint8_t> bytes);

// False when a GIF ends before the last data block of its first image.
bool GifFirstFrameComplete(std::span<const std::uint8_t> bytes);

}  // namespace qf
