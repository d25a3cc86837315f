#pragma once

#include <cstdint>
#include <span>

namespace qf {

// One rendering of a built-in picture: a square PNG `side` pixels wide.
struct PictureRendering {
  int side;
  std::span<const std::uint8_t> png;
};

// The renderings of each picture in ui/win32/pictures/, built into the
// program by CMake, in no particular order.
extern const std::span<const PictureRendering> kLampLitRenderings;
extern const std::span<const PictureRendering> kLampUnlitRenderings;
extern const std::span<const PictureRendering> kInformationRenderings;

}  // namespace qf
