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
#include "system/files.h"
#include "system/file_source.h"
#include "codecs/picture_decoder.h"
#include "codecs/row_bands.h"

namespace qf {
namespace {

// The failure being handled, ready to be thrown again at the picture's
// turn. The budget checks leave little to run out of, but what does is
// reported like any other lack of memory.
std::exception_ptr KeepFailure(bool& ranOutOfMemory) {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    ranOutOfMemory = true;
    return std::make_exception_ptr(AppError(Failure::kOutOfResources));
  } catch (const AppError& error) {
    ranOutOfMemory = error.failure() == Failure::kOutOfResources;
    return std::current_exception();
  } catch (...) {
    return std::current_exception();
  }
}

// Premultiplies and stretches the decoded rows into the box as they come.
class StretchIntoBox final : public RowReceiver {
 public:
  StretchIntoBox(AreaStretch& stretch, const Placement& placement, FitBox& box)
      : stretch_(stretch), placement_(placement), box_(box) {}
  void frameSize(PixelSize decoded) override { stretch_.start(decoded, placement_, box_); }
  void rows(BgraRaster& band, int firstRow) noexcept override {
    PremultiplyAlpha(band);
    stretch_.add(band, firstRow);
  }

 private:
  AreaStretch& stretch_;
  const Placement& placement_;
  FitBox& box_;
};

}  // namespace

// Everything here is reused from one picture to the next: fresh memory
// costs more to touch than most of the work done in it.
struct PictureConverter::Workspace {
  PixelBytes fileBytes;  // a picture's file where its decoder needs it whole
  BgraRaster picture;  // the decoded rows: a band, or the whole frame
  FitBox box;
  AreaStretch stretch;
  JpegWriter jpeg;
};

void PreparedPicture::commit() {
  if (failure_) std::rethrow_exception(failure_);
  const std::filesystem::path outputFile = PathFromUtf8(outputPath_);
  RefuseToReplaceSource(outputFile, PathFromUtf8(source_));
  OutputFile output(outputFile);
  if (encoderFailure_) std::rethrow_exception(encoderFailure_);
  output.writeAllAndClose(jpeg_);
}

PictureConverter::PictureConverter(PictureOpener openPicture)
    : openPicture_(openPicture), workspace_(std::make_unique<Workspace>()) {}
PictureConverter::~PictureConverter() = default;

void PictureConverter::convert(const std::string& source, std::int32_t boxHeight,
                               std::int32_t boxWidth, std::uint32_t baseColour) {
  prepare(source, boxHeight, boxWidth, baseColour).commit();
}

PreparedPicture PictureConverter::prepare(const std::string& source, std::int32_t boxHeight,
                                          std::int32_t boxWidth, std::uint32_t baseColour) {
  PreparedPicture prepared;
  try {
    prepared.source_ = source;
    prepared.outputPath_ = OutputPathFor(source, boxHeight, boxWidth);
    drawBox(source, boxHeight, boxWidth, baseColour);
  } catch (...) {
    prepared.failure_ = KeepFailure(prepared.ranOutOfMemory_);
    return prepared;
  }
  // A box without width has nothing to encode: its output stays empty.
  if (boxWidth == 0) return prepared;
  try {
    workspace_->jpeg.encode(workspace_->box);
    // A copy of the output's size: the writer keeps its grown buffer for
    // the next picture.
    prepared.jpeg_ = workspace_->jpeg.encoded();
  } catch (...) {
    prepared.encoderFailure_ = KeepFailure(prepared.ranOutOfMemory_);
  }
  return prepared;
}

void PictureConverter::releaseBuffers() { workspace_ = std::make_unique<Workspace>(); }

void PictureConverter::drawBox(const std::string& source, std::int32_t boxHeight,
                               std::int32_t boxWidth, std::uint32_t baseColour) {
  Workspace& work = *workspace_;
  const std::filesystem::path sourceFile = PathFromUtf8(source);
  CheckBoxSize(boxWidth, boxHeight);

  FileSource file(sourceFile, work.fileBytes);
  const std::unique_ptr<PictureDecoder> decoder = openPicture_(file);
  const PixelSize stored = decoder->size();
  if (stored.width <= 0 || stored.height <= 0) throw AppError(Failure::kBadPicture);
  CheckBoxAndPictureSize(boxWidth, boxHeight, stored.width, decoder->rowsHeldInBands());
  if (boxHeight == 0) {
    // Placement is bound to fail; a bad picture must still be reported first.
    IgnoreRows discard;
    decoder->decodeInBands(stored, work.picture, discard);
  }
  const Placement placement = PlacePicture(stored.width, stored.height, boxWidth, boxHeight);
  FillBox(work.box, boxWidth, boxHeight, baseColour);
  StretchIntoBox receiver(work.stretch, placement, work.box);
  decoder->decodeInBands(DecodeSizeFor(stored, placement), work.picture, receiver);
}

}  // namespace qf
