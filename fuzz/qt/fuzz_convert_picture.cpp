// The whole conversion of one picture file into a small box, as a batch
// runs it: read, open, decode, place, stretch, encode, write.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "base/app_error.h"
#include "codecs/qt/qt_picture_opener.h"
#include "conversion/picture_converter.h"

namespace {

// A folder of its own for the picture and its output, gone at exit.
struct WorkFolder {
  std::string path;
  WorkFolder() {
    std::random_device seed;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("qf_fuzz_convert_" + std::to_string(seed()));
    if (!std::filesystem::create_directory(folder)) std::abort();
    path = folder.string();
  }
  ~WorkFolder() { std::filesystem::remove_all(path); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const WorkFolder folder;
  static const std::string source = folder.path + "/picture.bin";
  static qf::PictureConverter converter(qf::OpenPictureWithQt);
  // The last byte picks the box and colour, so that placement varies too.
  const std::uint8_t pick = size ? data[size - 1] : 0;
  std::FILE* file = std::fopen(source.c_str(), "wb");
  if (!file) std::abort();
  if (size && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  const int height = 8 + (pick & 0x1F);
  const int width = 8 + (pick >> 3);
  try {
    converter.convert(source, height, width, pick & 1 ? qf::kBlack : qf::kWhite);
  } catch (const qf::AppError&) {
    return 0;  // refused with a message: as good an end as a picture
  }
  // A conversion that did not refuse has written its JPEG.
  const std::string output =
      folder.path + "/picture_" + std::to_string(height) + "-" + std::to_string(width) + ".jpg";
  if (!std::filesystem::remove(output)) std::abort();
  return 0;
}
