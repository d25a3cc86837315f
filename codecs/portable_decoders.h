#pragma once

#include <cstdint>
#include <memory>

#include "codecs/picture_decoder.h"
#include "codecs/picture_format.h"
#include "system/byte_source.h"

namespace qf {

// The decoder an edition has of its own for `format`. One that streams
// reads the source as it goes; the others take it whole.
using SystemDecoderMaker = std::unique_ptr<PictureDecoder> (*)(ByteSource& source, PictureFormat format);

// The body of an edition's PictureOpener: the decoder that every edition
// shares for the source's format where there is one (PNG, BMP and GIF read
// the source as they decode, JPEG takes it whole), else the one
// `makeSystemDecoder` makes. Throws AppError(Failure::kBadPicture) for bytes
// of no accepted format, for a BMP whose pixel rows are cut off, which the
// system decoders pad, for a TIFF with more sample bits a pixel than
// kMostTiffBitsPerPixel, and for one whose bytes could not hold its first
// frame; AppError(Failure::kOutOfResources) for a TIFF whose strip or tile
// would not fit the memory budget.
std::unique_ptr<PictureDecoder> OpenSharedDecoderFirst(ByteSource& source, SystemDecoderMaker makeSystemDecoder);

// A PictureOpener with the shared decoders only: any other format is a bad
// picture. For tools and tests that do without the system's decoders.
std::unique_ptr<PictureDecoder> OpenWithPortableDecoders(ByteSource& source);

}  // namespace qf
