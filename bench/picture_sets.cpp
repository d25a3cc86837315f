#include "bench/picture_sets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "synthetic/large_pictures.h"
#include "bench/synthetic_photo.h"

namespace qf::bench {
namespace {

std::string Megabytes(const std::vector<std::filesystem::path>& pictures) {
  std::uintmax_t total = 0;
  for (const auto& p : pictures) total += std::filesystem::file_size(p);
  char text[64];
  std::snprintf(text, sizeof text, "%.1f MB average",
                total / 1e6 / static_cast<double>(std::max<size_t>(pictures.size(), 1)));
  return text;
}

bool AcceptedExtension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* accepted : {".gif", ".png", ".jpg", ".jpeg", ".bmp", ".tif", ".tiff", ".ico"})
    if (ext == accepted) return true;
  return false;
}

bool StartsLikeJpeg(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[3] = {};
  in.read(reinterpret_cast<char*>(head), 3);
  return in && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
}

}  // namespace

std::vector<PictureSet> MakeSyntheticSets(const std::filesystem::path& folder, int count) {
  std::vector<PictureSet> sets;
  std::uint32_t seed = 1;
  for (const auto& [width, height] : {std::pair{3000, 2000}, std::pair{4000, 3000}, std::pair{6000, 4000}}) {
    PictureSet baseline, progressive;
    baseline.allJpeg = progressive.allJpeg = true;
    for (int i = 0; i < count; ++i) {
      const std::string name =
          std::to_string(width) + "x" + std::to_string(height) + "_" + std::to_string(i + 1);
      const auto path = folder / ("synthetic_" + name + ".jpg");
      const auto progressivePath = folder / ("progressive_" + name + ".jpg");
      std::fprintf(stderr, "making %s and its progressive copy\n", path.filename().c_str());
      WriteSyntheticPhoto(path, width, height, seed++, 92, progressivePath);
      baseline.pictures.push_back(path);
      progressive.pictures.push_back(progressivePath);
    }
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + " (" +
                             std::to_string(width * height / 1000000) + " MP, ";
    baseline.title = std::to_string(count) + " synthetic photos " + size + Megabytes(baseline.pictures) + ")";
    progressive.title = std::to_string(count) + " progressive synthetic photos " + size +
                        Megabytes(progressive.pictures) + ")";
    sets.push_back(std::move(baseline));
    sets.push_back(std::move(progressive));
  }
  return sets;
}

std::vector<PictureSet> MakeLargeSets(const std::filesystem::path& folder, const std::vector<int>& megapixels) {
  struct Format {
    const char* name;
    const char* extension;
    void (*write)(const std::filesystem::path&, int, int);
  };
  const Format formats[] = {{"PNG (8-bit RGB, deflate level 1)", ".png", synthetic::WriteLargePng},
                            {"TIFF (8-bit RGB, LZW strips)", ".tif", synthetic::WriteLargeTiff},
                            {"BMP (24-bit)", ".bmp", synthetic::WriteLargeBmp}};
  std::vector<int> sizes = {1};
  sizes.insert(sizes.end(), megapixels.begin(), megapixels.end());
  std::vector<PictureSet> sets;
  for (const Format& format : formats) {
    for (int size : sizes) {
      // 3:2, as 6000 x 4000 for 24 MP.
      const int height = static_cast<int>(std::sqrt(size * 1e6 / 1.5));
      const int width = height * 3 / 2;
      const std::string dimensions = std::to_string(width) + "x" + std::to_string(height);
      const auto path = folder / ("large_" + dimensions + format.extension);
      std::fprintf(stderr, "making %s\n", path.filename().c_str());
      format.write(path, width, height);
      PictureSet set;
      set.pictures.push_back(path);
      set.title = std::string(format.name) + " " + dimensions + " (" + std::to_string(size) + " MP, " +
                  Megabytes(set.pictures) + ")";
      sets.push_back(std::move(set));
    }
  }
  return sets;
}

std::vector<PictureSet> CopyPhotoSets(const std::filesystem::path& source,
                                      const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(source))
    if (entry.is_regular_file() && AcceptedExtension(entry.path())) found.push_back(entry.path());
  std::sort(found.begin(), found.end());
  if (found.empty()) throw std::runtime_error("no pictures in " + source.string());

  PictureSet jpegs{.title = "", .pictures = {}, .allJpeg = true};
  PictureSet others;
  for (const auto& path : found) {
    const auto copy = folder / path.filename();
    std::filesystem::copy_file(path, copy);
    (StartsLikeJpeg(copy) ? jpegs : others).pictures.push_back(copy);
  }
  std::vector<PictureSet> sets;
  for (PictureSet* set : {&jpegs, &others}) {
    if (set->pictures.empty()) continue;
    set->title = std::to_string(set->pictures.size()) + (set->allJpeg ? " JPEGs" : " other pictures") +
                 " from " + source.string() + " (" + Megabytes(set->pictures) + ")";
    sets.push_back(std::move(*set));
  }
  return sets;
}

}  // namespace qf::bench
