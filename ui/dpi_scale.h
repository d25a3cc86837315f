#pragma once

#include <cstdint>

#include "ui/window_layout.h"

namespace qf {

// The layouts' own DPI: every place, size and font height in the tables is
// in pixels at 96 dots per inch.
inline constexpr int kLayoutDpi = 96;

// `pixels` of a layout as pixels at `dpi`: multiplied by dpi / 96 and
// rounded to the nearest pixel, halves away from zero, as Windows' MulDiv
// rounds. Every position, size and font height a binding places at another
// DPI goes through this one rule, so that controls that meet at 96 DPI
// still meet.
constexpr int ScaledToDpi(int pixels, int dpi) {
  const std::int64_t product = std::int64_t{pixels} * dpi;
  const std::int64_t half = kLayoutDpi / 2;
  return static_cast<int>(product < 0 ? -((-product + half) / kLayoutDpi)
                                      : (product + half) / kLayoutDpi);
}

// A control's place at `dpi`: its left, top, width and height each scaled.
constexpr ControlPlace ScaledToDpi(const ControlPlace& place, int dpi) {
  return {ScaledToDpi(place.left, dpi), ScaledToDpi(place.top, dpi),
          ScaledToDpi(place.width, dpi), ScaledToDpi(place.height, dpi)};
}

constexpr WindowSize ScaledToDpi(WindowSize size, int dpi) {
  return {ScaledToDpi(size.width, dpi), ScaledToDpi(size.height, dpi)};
}

}  // namespace qf
