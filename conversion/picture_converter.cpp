#include "conversion/picture_converter.h"

#include <new>

#include "conversion/area_stretch.h"
#include "conversion/decode_size.h"
#include "conversion/fit_box.h"
#include "conversion/jpeg_writer.h"
#include "conversion/output_path.h"
#include "conversion/placement.h"
#include "conversion/premultiply.h"
#include "base/app_error.h"
#include "base/path_text.h"
#include "system/file_access.h"
#include "codecs/picture_decoder.h"

namespace qf {

// Everything here is reused from one picture to the next: fresh memory
// costs more to touch than most of the work done in it.
struct PictureConverter::Workspace {
  std::vector<std::uint8_t> fileBytes;
  BgraRaster picture;
  FitBox box;
  AreaStretch stretch;
  JpegWriter jpeg;
};

PictureConverter::PictureConverter(PictureOpener openPicture)
    : openPicture_(openPicture), workspace_(std::make_unique<Workspace>()) {}
PictureConverter::~PictureConverter() = default;

void PictureConverter::convert(const std::string& source, std::int32_t boxHeight,
                               std::int32_t boxWidth, std::uint32_t baseColour) {
  try {
    convertWith(source, boxHeight, boxWidth, baseColour);
  } catch (const std::bad_alloc&) {
    // The budget checks leave little to run out of, but what does is
    // reported like any other lack of memory.
    throw AppError(Failure::kOutOfResources);
  }
}

void PictureConverter::convertWith(const std::string& source, std::int32_t boxHeight,
                                   std::int32_t boxWidth, std::uint32_t baseColour) {
  Workspace& work = *workspace_;
  const std::filesystem::path sourceFile = PathFromUtf8(source);
  const std::filesystem::path outputFile = PathFromUtf8(OutputPathFor(source, boxHeight, boxWidth));
  CheckBoxSize(boxWidth, boxHeight);

  ReadWholeFile(sourceFile, work.fileBytes);
  const std::unique_ptr<PictureDecoder> decoder = openPicture_(work.fileBytes);
  const PixelSize stored = decoder->size();
  if (stored.width <= 0 || stored.height <= 0) throw AppError(Failure::kBadPicture);
  CheckBoxAndPictureSize(boxWidth, boxHeight, stored.width, stored.height);
  if (boxHeight == 0) {
    // Placement is bound to fail; a bad picture must still be reported first.
    decoder->decode(stored, work.picture);
  }
  const Placement placement = PlacePicture(stored.width, stored.height, boxWidth, boxHeight);
  decoder->decode(DecodeSizeFor(stored, placement), work.picture);
  PremultiplyAlpha(work.picture);

  FillBox(work.box, boxWidth, boxHeight, baseColour);
  work.stretch.run(work.picture, placement, work.box);

  RefuseToReplaceSource(outputFile, sourceFile);
  OutputFile output(outputFile);
  if (boxWidth == 0) {
    output.writeAllAndClose({});
    return;
  }
  work.jpeg.encode(work.box);
  output.writeAllAndClose(work.jpeg.encoded());
}

}  // namespace qf
