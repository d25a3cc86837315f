#include "bench/synthetic_photo.h"

#include "bench/jpeg_encode.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace qf::bench {
namespace {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  float uniform(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(next() >> 40) / static_cast<float>(1 << 24);
  }

 private:
  std::uint64_t state_;
};

// Smooth random relief with features about `cell` pixels across.
class ValueNoise {
 public:
  ValueNoise(int width, int height, int cell, Random& random)
      : cell_(cell), columns_(width / cell + 2), values_(columns_ * (height / cell + 2)) {
    for (float& v : values_) v = random.uniform(-1, 1);
  }
  float at(int x, int y) const {
    const int cx = x / cell_, cy = y / cell_;
    const float fx = smooth(static_cast<float>(x % cell_) / cell_);
    const float fy = smooth(static_cast<float>(y % cell_) / cell_);
    const float* top = &values_[cy * columns_ + cx];
    const float* bottom = top + columns_;
    const float upper = top[0] + (top[1] - top[0]) * fx;
    const float lower = bottom[0] + (bottom[1] - bottom[0]) * fx;
    return upper + (lower - upper) * fy;
  }

 private:
  static float smooth(float t) { return t * t * (3 - 2 * t); }
  int cell_;
  int columns_;
  std::vector<float> values_;
};

struct Colour {
  float r, g, b;
};

Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A hard-edged object in the scene: a box (a building, a sign) or a disc
// (a ball, a sun), with its own colour and shading.
struct Shape {
  bool disc;
  float left, top, right, bottom;  // bounding box in pixels
  Colour colour;
  float shading;  // brightness change from top to bottom
  int pane;       // size of the window grid on a box, in pixels

  // The covered columns of row y as [from, to), empty when to <= from.
  std::pair<int, int> span(int y) const {
    if (y < top || y >= bottom) return {0, 0};
    if (!disc) return {static_cast<int>(left), static_cast<int>(right)};
    const float cx = (left + right) / 2, cy = (top + bottom) / 2, r = (right - left) / 2;
    const float dy = y + 0.5f - cy;
    const float half = std::sqrt(std::max(0.f, r * r - dy * dy));
    return {static_cast<int>(cx - half), static_cast<int>(cx + half)};
  }
};

std::uint8_t Clamp(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f); }

// Per-pixel grain that differs for every pixel and channel, like sensor noise.
float Grain(std::uint32_t x, std::uint32_t y, std::uint32_t channel, std::uint32_t seed) {
  std::uint32_t h = x * 0x8DA6B343u ^ y * 0xD8163841u ^ channel * 0xCB1AB31Fu ^ seed;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return static_cast<float>(h & 0xFFFF) / 32768.f - 1.f;
}

}  // namespace

void WriteSyntheticPhoto(const std::filesystem::path& path, int width, int height,
                         std::uint32_t seed, int quality,
                         const std::filesystem::path& progressiveCopy) {
  Random random(seed);
  const ValueNoise land(width, height, 400, random), hills(width, height, 90, random),
      grass(width, height, 20, random), pebbles(width, height, 5, random),
      sand(width, height, 2, random),
      clouds(width, height, 300, random);
  const float phase = random.uniform(0, 6.28f);
  const Colour skyTop{random.uniform(40, 90), random.uniform(90, 140), random.uniform(170, 230)};
  const Colour skyLow{random.uniform(170, 210), random.uniform(190, 220), random.uniform(215, 245)};
  const Colour groundNear{random.uniform(60, 120), random.uniform(80, 130), random.uniform(30, 70)};
  const Colour groundFar{random.uniform(110, 160), random.uniform(110, 150), random.uniform(70, 110)};

  std::vector<Shape> shapes(14);
  for (Shape& s : shapes) {
    s.disc = random.next() % 3 == 0;
    const float w = random.uniform(0.03f, 0.18f) * width;
    const float h = s.disc ? w : random.uniform(0.08f, 0.35f) * height;
    s.left = random.uniform(0, width - w);
    s.top = random.uniform(0.2f, 0.9f) * height - h / 2;
    s.right = s.left + w;
    s.bottom = s.top + h;
    s.colour = {random.uniform(20, 235), random.uniform(20, 235), random.uniform(20, 235)};
    s.shading = random.uniform(-60, 60);
    s.pane = static_cast<int>(random.uniform(4, 24));
  }

  std::vector<std::uint8_t> row(static_cast<size_t>(width) * 3);
  std::vector<Colour> line(width);
  const float tau = 2 * std::numbers::pi_v<float>;
  auto rowAt = [&](int y) -> const std::uint8_t* {
    for (int x = 0; x < width; ++x) {
      const float horizon =
          height * (0.5f + 0.07f * std::sin(tau * 1.3f * x / width + phase)) + 60 * land.at(x, y);
      Colour c;
      if (y < horizon) {
        const float t = std::clamp(y / horizon, 0.f, 1.f);
        c = Mix(skyTop, skyLow, t);
        const float cloud = std::max(0.f, clouds.at(x, y) + 0.5f * hills.at(x, y) - 0.2f) * 140;
        c = {c.r + cloud, c.g + cloud, c.b + cloud * 0.8f};
      } else {
        const float t = std::clamp((y - horizon) / (height - horizon + 1), 0.f, 1.f);
        c = Mix(groundFar, groundNear, t);
        const float relief = 28 * land.at(x, y) + 22 * hills.at(x, y) + 16 * grass.at(x, y) +
                             (8 + 12 * t) * pebbles.at(x, y) + (14 + 14 * t) * sand.at(x, y);
        c = {c.r + relief, c.g + relief * 1.1f, c.b + relief * 0.7f};
      }
      line[x] = c;
    }
    for (const Shape& s : shapes) {
      const auto [from, to] = s.span(y);
      const float light = s.shading * (y - s.top) / (s.bottom - s.top);
      for (int x = std::max(from, 0); x < std::min(to, width); ++x) {
        const bool frame = !s.disc && ((x - static_cast<int>(s.left)) / s.pane % 3 == 0 ||
                                       (y - static_cast<int>(s.top)) / s.pane % 3 == 0);
        const float texture =
            10 * grass.at(x, y) + 6 * pebbles.at(x, y) + 8 * sand.at(x, y) + light - (frame ? 50 : 0);
        line[x] = {s.colour.r + texture, s.colour.g + texture, s.colour.b + texture};
      }
    }
    for (int x = 0; x < width; ++x) {
      const float luma = 5.5f * Grain(x, y, 0, seed);
      std::uint8_t* p = &row[static_cast<size_t>(x) * 3];
      p[0] = Clamp(line[x].r + luma + 2.5f * Grain(x, y, 1, seed));
      p[1] = Clamp(line[x].g + luma + 2.5f * Grain(x, y, 2, seed));
      p[2] = Clamp(line[x].b + luma + 2.5f * Grain(x, y, 3, seed));
    }
    return row.data();
  };
  std::vector<std::uint8_t> jpeg;
  for (const bool progressive : {false, true}) {
    const std::filesystem::path& target = progressive ? progressiveCopy : path;
    if (target.empty()) continue;
    EncodeRgbJpeg(width, height, quality, JDCT_ISLOW, rowAt, jpeg, progressive);
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    if (!file.flush()) throw std::runtime_error("cannot write " + target.string());
  }
}

}  // namespace qf::bench
