#include "codecs/windows/wic_picture_opener.h"

#include "codecs/portable_decoders.h"
#include "codecs/windows/wic_picture_decoder.h"

namespace qf {

std::unique_ptr<PictureDecoder> OpenPictureWithWic(std::span<const std::uint8_t> bytes) {
  return OpenSharedDecoderFirst(
      bytes, [](std::span<const std::uint8_t> data, PictureFormat) -> std::unique_ptr<PictureDecoder> {
        return std::make_unique<WicPictureDecoder>(data);
      });
}

}  // namespace qf
