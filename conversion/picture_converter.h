#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "codecs/picture_decoder.h"

namespace qf {

// Base colours as the batch passes them, laid out 0x00BBGGRR.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

// One picture converted in memory, its output not written yet: the JPEG
// bytes, or the failure that converting met.
class PreparedPicture {
 public:
  // Puts the result on disk: refuses to replace the source, creates the
  // output and writes it. A failure met while preparing is thrown here
  // instead, at the step where a conversion in one go throws it: before
  // the output exists, or, for the encoder's, once it is created (it stays
  // empty).
  void commit();

  // The output's path, as made from the picture's.
  const std::string& outputPath() const { return outputPath_; }
  // True when preparing ran out of memory or past the memory budget.
  bool ranOutOfMemory() const { return ranOutOfMemory_; }

 private:
  friend class PictureConverter;
  std::string source_;
  std::string outputPath_;
  std::exception_ptr failure_;         // met before the output would be created
  std::exception_ptr encoderFailure_;  // met once it would exist
  bool ranOutOfMemory_ = false;
  std::vector<std::uint8_t> jpeg_;
};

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

  // The same as convert up to the output: reads, decodes, places,
  // stretches and encodes into memory, and touches no file but the
  // source. Throws nothing of the conversion's: the result's commit does.
  PreparedPicture prepare(const std::string& source, std::int32_t boxHeight,
                          std::int32_t boxWidth, std::uint32_t baseColour);

  PictureOpener opener() const { return openPicture_; }

  // Frees the working buffers, for a moment when another converter needs
  // the memory.
  void releaseBuffers();

 private:
  struct Workspace;
  // Reads and decodes the picture and stretches it into the fit box.
  void drawBox(const std::string& source, std::int32_t boxHeight, std::int32_t boxWidth,
               std::uint32_t baseColour);
  PictureOpener openPicture_;
  std::unique_ptr<Workspace> workspace_;
};

}  // namespace qf
