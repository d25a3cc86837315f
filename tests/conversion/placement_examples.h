#pragma once

#include <cstdint>
#include <string>

#include "conversion/placement.h"

namespace qf::test {

struct FitCase {
  std::int32_t w, h;  // picture
  std::int32_t W, H;  // box
  Placement expected;
};

// The fit arithmetic's worked examples, two of which come out otherwise in
// double precision.
inline constexpr FitCase kWorkedExamples[] = {
    {400, 300, 200, 200, {0, 25, 200, 150}},
    {300, 400, 200, 200, {25, 0, 150, 200}},
    {1920, 1080, 640, 480, {0, 60, 640, 360}},
    {1080, 1920, 640, 480, {185, 0, 270, 480}},
    {7, 3, 100, 100, {0, 28, 100, 43}},
    {400, 300, 201, 200, {0, 24, 201, 151}},
    {640, 480, 640, 480, {0, 0, 640, 480}},
    {100, 100, 200, 200, {0, 0, 200, 200}},
    {1, 1, 640, 480, {80, 0, 480, 480}},
    {300, 301, 200, 200, {0, 0, 200, 200}},
    {10000, 1, 100, 100, {0, 49, 100, 1}},
    // The rounded 1198/35940 lies above 1/30: 437 rows, not the exact 436.
    {35940, 13080, 1198, 872, {0, 217, 1198, 437}},
    // Equal ratios, product just above 1486: starts one row above the box.
    {3750, 22290, 250, 1486, {0, -1, 250, 1487}},
    {1920, 1080, 800, 600, {0, 75, 800, 450}},
    // A zero width draws nothing.
    {640, 480, 0, 600, {0, 300, 0, 0}},
};

// One line for each example that PlacePicture gets wrong on the calling
// thread; empty when all are right. Text rather than test assertions, so
// that any thread can run it.
inline std::string WrongWorkedExamples() {
  const auto text = [](std::int32_t a, std::int32_t b) { return std::to_string(a) + "x" + std::to_string(b); };
  std::string wrong;
  for (const FitCase& c : kWorkedExamples) {
    const Placement p = PlacePicture(c.w, c.h, c.W, c.H);
    const Placement& e = c.expected;
    if (p.x == e.x && p.y == e.y && p.width == e.width && p.height == e.height) continue;
    wrong += text(c.w, c.h) + " into " + text(c.W, c.H) + ": " + std::to_string(p.x) + ", " +
             std::to_string(p.y) + ", " + text(p.width, p.height) + "\n";
  }
  return wrong;
}

}  // namespace qf::test
