// OpenPicture and the first frame's decode, for all six formats, through
// the Linux edition's opener.
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/app_error.h"
#include "codecs/qt/qt_picture_opener.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static qf::BgraRaster raster;  // reused, as the converter does
  try {
    qf::MemorySource bytes(std::span(data, size));
    auto decoder = qf::OpenPictureWithQt(bytes);
    const qf::PixelSize stored = decoder->size();
    // Ask for a reduced size too, so JPEG's DCT scaling is exercised.
    decoder->decode({stored.width / 3 + 1, stored.height / 3 + 1}, raster);
  } catch (const qf::AppError&) {
  }
  return 0;
}
