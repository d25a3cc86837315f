#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "codecs/picture_decoder.h"
#include "codecs/picture_format.h"

namespace qf {

// The decoder for `format` that every edition shares; none for a format,
// or a BMP's compression, that the edition's own decoders read.
std::unique_ptr<PictureDecoder> OpenPortableDecoder(std::span<const std::uint8_t> bytes,
                                                    PictureFormat format);

// The decoder an edition has of its own for `format`.
using SystemDecoderMaker = std::unique_ptr<PictureDecoder> (*)(std::span<const std::uint8_t> bytes,
                                                               PictureFormat format);

// The body of an edition's PictureOpener: the shared decoder for the bytes'
// format where there is one, else the one `makeSystemDecoder` makes. Throws
// AppError(Failure::kBadPicture) for bytes of no accepted format, for a
// BMP or GIF whose first frame is cut off, which the system decoders pad,
// for a TIFF with more sample bits a pixel than kMostTiffBitsPerPixel, and
// for one whose bytes could not hold its first frame;
// AppError(Failure::kOutOfResources) for a TIFF whose strip or tile would
// not fit the memory budget.
std::unique_ptr<PictureDecoder> OpenSharedDecoderFirst(std::span<const std::uint8_t> bytes,
                                                       SystemDecoderMaker makeSystemDecoder);

// A PictureOpener with the shared decoders only: any other format is a bad
// picture. For tools and tests that do without the system's decoders.
std::unique_ptr<PictureDecoder> OpenWithPortableDecoders(std::span<const std::uint8_t> bytes);

}  // namespace qf
