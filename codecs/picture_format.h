#pragma once

#include <cstdint>
#include <span>

namespace qf {

enum class PictureFormat { Unknown, Gif, Png, Jpeg, Bmp, Tiff, Ico };

// The format announced by the first bytes of a file. Only the six formats the
// program accepts are recognised, so text, SVG or look-alike data never
// reaches a decoder that guesses loosely.
PictureFormat SniffPictureFormat(std::span<const std::uint8_t> bytes);

}  // namespace qf
