#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "codecs/picture_decoder.h"

namespace qf {

// Base colours as the batch passes them, laid out 0x00BBGGRR.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// Turns picture files into fitted JPEGs, one call per picture. Keeps its
// working buffers from one picture to the next so that a batch does not
// pay for fresh memory every time; no result carries over between calls.
class PictureConverter {
 public:
  // `openPicture` chooses the decoder for each picture's bytes.
  explicit PictureConverter(PictureOpener openPicture);
  ~PictureConverter();
  PictureConverter(const PictureConverter&) = delete;
  PictureConverter& operator=(const PictureConverter&) = delete;

  // Writes <folder>/<name without extension>_<boxHeight>-<boxWidth>.jpg,
  // exactly boxWidth x boxHeight pixels. `source` is a UTF-8 path.
  // Throws AppError with the user-facing message on any failure.
  void convert(const std::string& source, std::int32_t boxHeight,
               std::int32_t boxWidth, std::uint32_t baseColour);

 private:
  struct Workspace;
  void convertWith(const std::string& source, std::int32_t boxHeight, std::int32_t boxWidth,
                   std::uint32_t baseColour);
  PictureOpener openPicture_;
  std::unique_ptr<Workspace> workspace_;
};

}  // namespace qf
