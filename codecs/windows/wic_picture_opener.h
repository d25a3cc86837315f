#pragma once

#include <memory>

#include "codecs/picture_decoder.h"

namespace qf {

// The Windows edition's PictureOpener: the shared decoders, and the Windows
// Imaging Component for the formats they leave.
std::unique_ptr<PictureDecoder> OpenPictureWithWic(ByteSource& source);

}  // namespace qf
