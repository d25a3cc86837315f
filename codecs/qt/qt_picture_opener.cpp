#include "codecs/qt/qt_picture_opener.h"

#include <condition_variable>
#include <mutex>

#include "codecs/portable_decoders.h"
#include "codecs/posix/libtiff_decoder.h"
#include "codecs/qt/qt_picture_decoder.h"

namespace qf {
namespace {

struct ReadersHold {
  std::mutex mutex;
  std::condition_variable released;
  int holders = 0;
};

ReadersHold& Hold() {
  static ReadersHold hold;
  return hold;
}

void WaitUntilQtReadersFree() {
  ReadersHold& hold = Hold();
  std::unique_lock lock(hold.mutex);
  hold.released.wait(lock, [&] { return hold.holders == 0; });
}

}  // namespace

std::unique_ptr<PictureDecoder> OpenPictureWithQt(ByteSource& source) {
  return OpenSharedDecoderFirst(source, [](ByteSource& file, PictureFormat format) -> std::unique_ptr<PictureDecoder> {
    if (format == PictureFormat::Tiff) {
      if (auto streamed = LibtiffDecoder::Open(file)) return streamed;
    }
    const std::span<const std::uint8_t> bytes = file.whole();
    WaitUntilQtReadersFree();
    return std::make_unique<QtPictureDecoder>(bytes, format);
  });
}

QtReadersHeld::QtReadersHeld() {
  const std::lock_guard lock(Hold().mutex);
  ++Hold().holders;
}

QtReadersHeld::~QtReadersHeld() {
  ReadersHold& hold = Hold();
  const std::lock_guard lock(hold.mutex);
  if (--hold.holders == 0) hold.released.notify_all();
}

}  // namespace qf
