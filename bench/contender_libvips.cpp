#include "bench/contender.h"

#include <vips/vips.h>

#include <stdexcept>
#include <string>

namespace qf::bench {
namespace {

// Unreferences a libvips image when it goes out of scope.
struct ImageRef {
  VipsImage* image = nullptr;
  ~ImageRef() {
    if (image) g_object_unref(image);
  }
};

[[noreturn]] void ThrowVipsError() {
  std::string message = vips_error_buffer();
  vips_error_clear();
  throw std::runtime_error("libvips: " + message);
}

// libvips as a batch tool uses it: thumbnail (with its shrink-on-load),
// centre on a white canvas, save at quality 100. Its threads are what the
// bench's section gives (VIPS_CONCURRENCY); no operation cache.
class Libvips : public Contender {
 public:
  void start() override {
    if (VIPS_INIT("qf_bench")) ThrowVipsError();
    vips_cache_set_max(0);
  }
  std::filesystem::path convert(const std::filesystem::path& source,
                                const std::filesystem::path& outputFolder) override {
    const std::filesystem::path output = outputFolder / (source.filename().string() + ".jpg");
    ImageRef thumb, flat, boxed;
    if (vips_thumbnail(source.c_str(), &thumb.image, kBoxWidth, "height", kBoxHeight,
                       "no_rotate", TRUE, nullptr))
      ThrowVipsError();
    VipsImage* picture = thumb.image;
    VipsArrayDouble* white = vips_array_double_newv(1, 255.0);
    if (vips_image_hasalpha(picture)) {
      if (vips_flatten(picture, &flat.image, "background", white, nullptr)) {
        vips_area_unref(VIPS_AREA(white));
        ThrowVipsError();
      }
      picture = flat.image;
    }
    const int x = (kBoxWidth - picture->Xsize) / 2, y = (kBoxHeight - picture->Ysize) / 2;
    const int embedded = vips_embed(picture, &boxed.image, x, y, kBoxWidth, kBoxHeight, "extend",
                                    VIPS_EXTEND_BACKGROUND, "background", white, nullptr);
    vips_area_unref(VIPS_AREA(white));
    if (embedded || vips_jpegsave(boxed.image, output.c_str(), "Q", 100, nullptr)) ThrowVipsError();
    return output;
  }
};

}  // namespace

std::unique_ptr<Contender> MakeContender() { return std::make_unique<Libvips>(); }

}  // namespace qf::bench
