#include "bench/contender.h"
#include "bench/jpeg_decode.h"
#include "bench/jpeg_encode.h"
#include "system/heap_tuning.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace qf::bench {
namespace {

// What no converter can beat: read, DCT-scaled decode, and encode of an
// 800 x 600 box at the converter's settings, without any resampling (the box
// gets a centre cut of the decoded picture so the encoder sees real detail).
// All buffers stay warm from one picture to the next, libjpeg's included,
// with the program's heap settings.
class Floor : public Contender {
 public:
  void start() override { KeepFreedMemoryForReuse(); }
  std::filesystem::path convert(const std::filesystem::path& source,
                                const std::filesystem::path& outputFolder) override {
    ReadFile(source, file_);
    const DecodedSize decoded = DecodeRgbJpeg(file_, 0, pixels_);

    box_.assign(static_cast<size_t>(kBoxWidth) * kBoxHeight * 3, 255);
    const int copyWidth = std::min(decoded.width, kBoxWidth);
    const int copyHeight = std::min(decoded.height, kBoxHeight);
    const int fromX = (decoded.width - copyWidth) / 2, fromY = (decoded.height - copyHeight) / 2;
    const int toX = (kBoxWidth - copyWidth) / 2, toY = (kBoxHeight - copyHeight) / 2;
    for (int y = 0; y < copyHeight; ++y)
      std::memcpy(&box_[(static_cast<size_t>(toY + y) * kBoxWidth + toX) * 3],
                  &pixels_[(static_cast<size_t>(fromY + y) * decoded.width + fromX) * 3],
                  static_cast<size_t>(copyWidth) * 3);

    EncodeRgbJpeg(kBoxWidth, kBoxHeight, 100, JDCT_FLOAT,
                  [this](int y) { return &box_[static_cast<size_t>(y) * kBoxWidth * 3]; }, jpeg_);
    const std::filesystem::path output = outputFolder / (source.filename().string() + ".jpg");
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(jpeg_.data()), static_cast<std::streamsize>(jpeg_.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + output.string());
    return output;
  }

 private:
  static void ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    bytes.resize(std::filesystem::file_size(path));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
      throw std::runtime_error("cannot read " + path.string());
  }

  std::vector<std::uint8_t> file_, pixels_, box_, jpeg_;
};

}  // namespace

std::unique_ptr<Contender> MakeContender() { return std::make_unique<Floor>(); }

}  // namespace qf::bench
