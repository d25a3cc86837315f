#pragma once

#include <memory>

#include "codecs/picture_decoder.h"

namespace qf {

// The Linux edition's PictureOpener: the shared decoders, libtiff for the
// TIFFs it streams, and Qt's image readers for the rest. A picture for Qt's readers waits
// while a QtReadersHeld lives.
std::unique_ptr<PictureDecoder> OpenPictureWithQt(ByteSource& source);

// Qt's image readers may only run once the application object exists. A
// program that opens pictures on other threads while it constructs that
// object holds them with one of these until it is constructed.
class QtReadersHeld {
 public:
  QtReadersHeld();
  ~QtReadersHeld();  // lets the waiting pictures go on
  QtReadersHeld(const QtReadersHeld&) = delete;
  QtReadersHeld& operator=(const QtReadersHeld&) = delete;
};

}  // namespace qf
