#include "codecs/windows/wic_picture_opener.h"

#include "codecs/portable_decoders.h"
#include "codecs/windows/wic_picture_decoder.h"

namespace qf {

std::unique_ptr<PictureDecoder> OpenPictureWithWic(ByteSource& source) {
  return OpenSharedDecoderFirst(source, [](ByteSource& file, PictureFormat) -> std::unique_ptr<PictureDecoder> {
    return std::make_unique<WicPictureDecoder>(file);
  });
}

}  // namespace qf
