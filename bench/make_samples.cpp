// qf_make_samples DIR: writes a few pictures of different kinds to try the
// program on: a large landscape JPEG, a portrait PNG with transparency and
// a small BMP that gets enlarged.
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "bench/synthetic_photo.h"

namespace {

// A glossy ball on a fully transparent background, with a half-transparent
// ring around it and soft edges: shows how transparency comes out.
QImage TransparentPortrait(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  const float cx = width / 2.f, cy = height * 0.45f, radius = width * 0.35f;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float distance = std::sqrt(dx * dx + dy * dy);
      const float inside = std::clamp(radius - distance, 0.f, 1.f);  // one-pixel soft edge
      const float ring = std::clamp(8 - std::abs(distance - radius * 1.2f), 0.f, 1.f);
      const float shine = std::clamp(1 - std::hypot(dx + radius / 3, dy + radius / 3) / radius, 0.f, 1.f);
      const int red = static_cast<int>(200 + 55 * shine);
      const int green = static_cast<int>(40 + 180 * shine * shine);
      const int blue = static_cast<int>(60 + 160 * shine * shine);
      const int alpha = static_cast<int>(255 * inside + 128 * ring * (1 - inside));
      row[x] = inside > 0 ? qRgba(red, green, blue, alpha) : qRgba(30, 90, 200, alpha);
    }
  }
  return image;
}

// Colour bars with a grid, small enough to be enlarged into any box.
QImage SmallBars(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  const QRgb bars[] = {qRgb(255, 255, 255), qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(0, 255, 0),
                       qRgb(255, 0, 255), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.setPixel(x, y, x % 40 == 0 || y % 40 == 0 ? qRgb(128, 128, 128) : bars[x * 8 / width]);
  return image;
}

void Save(const QImage& image, const std::filesystem::path& path) {
  if (!image.save(QString::fromStdString(path.string())))
    throw std::runtime_error("cannot write " + path.string());
  std::printf("%s\n", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qf_make_samples DIR\n");
    return 2;
  }
  try {
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    qf::bench::WriteSyntheticPhoto(folder / "landscape.jpg", 4000, 3000, 7);
    std::printf("%s\n", (folder / "landscape.jpg").c_str());
    Save(TransparentPortrait(900, 1600), folder / "portrait.png");
    Save(SmallBars(320, 240), folder / "small.bmp");
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qf_make_samples: %s\n", e.what());
    return 1;
  }
}
