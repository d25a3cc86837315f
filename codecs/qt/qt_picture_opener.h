#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "codecs/picture_decoder.h"

namespace qf {

// The Linux edition's PictureOpener: the shared decoders, and Qt's image
// readers for the formats they leave.
std::unique_ptr<PictureDecoder> OpenPictureWithQt(std::span<const std::uint8_t> bytes);

}  // namespace qf
