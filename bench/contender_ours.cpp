#include "bench/contender.h"
#include "codecs/qt/qt_picture_opener.h"
#include "conversion/picture_converter.h"

#include <string>

namespace qf::bench {
namespace {

// The converter as the batch drives it: one object for the whole set, white
// base colour. It writes beside the source, as the program does.
class Ours : public Contender {
 public:
  void start() override { converter_ = std::make_unique<PictureConverter>(OpenPictureWithQt); }
  std::filesystem::path convert(const std::filesystem::path& source,
                                const std::filesystem::path&) override {
    converter_->convert(source.string(), kBoxHeight, kBoxWidth, kWhite);
    const std::string name = source.filename().string();
    const std::string stem = name.substr(0, name.rfind('.'));
    return source.parent_path() /
           (stem + "_" + std::to_string(kBoxHeight) + "-" + std::to_string(kBoxWidth) + ".jpg");
  }

 private:
  std::unique_ptr<PictureConverter> converter_;
};

}  // namespace

std::unique_ptr<Contender> MakeContender() { return std::make_unique<Ours>(); }

}  // namespace qf::bench
