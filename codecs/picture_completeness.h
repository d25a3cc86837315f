#pragma once

#include <cstdint>
#include <span>

namespace qf {

// The system's BMP readers (Qt's, Windows Imaging Component's) pad a
// cut-off frame silently; this check walks the file's structure so that a
// cut-off copy fails like any broken file.
//
// False when an uncompressed BMP ends before its last pixel row. Compressed
// BMPs (RLE, embedded JPEG/PNG) and unknown headers pass through.
bool BmpPixelDataComplete(std::span<const std::uint8_t> bytes);

}  // namespace qf
