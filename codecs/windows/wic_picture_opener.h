#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "codecs/picture_decoder.h"

namespace qf {

// The Windows edition's PictureOpener: the shared decoders, and the Windows
// Imaging Component for the formats they leave.
std::unique_ptr<PictureDecoder> OpenPictureWithWic(std::span<const std::uint8_t> bytes);

}  // namespace qf
