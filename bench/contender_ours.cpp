#include "bench/contender.h"
#include "codecs/qt/qt_picture_opener.h"
#include "conversion/output_path.h"
#include "conversion/picture_converter.h"
#include "system/heap_tuning.h"

namespace qf::bench {
namespace {

// The converter as the batch drives it on one processor: one object for
// the whole set, white base colour, the program's heap settings. It writes
// beside the source, as the program does.
class Ours : public Contender {
 public:
  void start() override {
    KeepFreedMemoryForReuse();
    converter_ = std::make_unique<PictureConverter>(OpenPictureWithQt);
  }
  std::filesystem::path convert(const std::filesystem::path& source,
                                const std::filesystem::path&) override {
    converter_->convert(source.string(), kBoxHeight, kBoxWidth, kWhite);
    return OutputPathFor(source.string(), kBoxHeight, kBoxWidth);
  }

 private:
  std::unique_ptr<PictureConverter> converter_;
};

}  // namespace

std::unique_ptr<Contender> MakeContender() { return std::make_unique<Ours>(); }

}  // namespace qf::bench
