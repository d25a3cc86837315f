#include "app/batch_run.h"

#include <string_view>

#include "app/command_line.h"
#include "conversion/picture_converter.h"
#include "base/app_error.h"
#include "base/messages.h"
#include "base/path_text.h"
#include "presets/whole_number.h"

namespace qf {
namespace {

std::int32_t WholeNumberOrThrow(std::string_view text) {
  if (const auto value = ParseWholeNumber(text)) return *value;
  throw AppError(NotWholeNumberMessage(text));
}

// Only the last character of the preset argument counts: "-3", "3" and
// "abc3" all name preset 3.
std::int32_t PresetNumberOf(std::string_view presetArgument) {
  const std::string_view digit = LastCharacterOf(presetArgument);
  const std::int32_t k = WholeNumberOrThrow(digit);
  if (k < 1 || k > kPresetCount) {
    throw AppError(NotPresetNumberMessage(digit));
  }
  return k;
}

// Ends the batch, and the work started ahead, on every way out of it, a
// failure included, before the progress window goes.
class BatchInProgress {
 public:
  BatchInProgress(BatchHost& host, const TurnBatch& batch, ProgressView& progress) : host_(host) {
    host_.startBatch(batch, progress);
  }
  ~BatchInProgress() { host_.endBatch(); }
  BatchInProgress(const BatchInProgress&) = delete;
  BatchInProgress& operator=(const BatchInProgress&) = delete;

 private:
  BatchHost& host_;
};

std::vector<std::string> AcceptedPictures(const std::vector<std::string>& arguments) {
  std::vector<std::string> pictures;
  for (std::size_t p = 1; p < arguments.size(); ++p) {
    if (IsAcceptedExtension(ExtensionOf(arguments[p]))) pictures.push_back(arguments[p]);
  }
  return pictures;
}

}  // namespace

BatchRequest RequestedBatch(const PresetTable& presets, const std::vector<std::string>& arguments) {
  const std::int32_t k = PresetNumberOf(arguments.empty() ? std::string_view{} : arguments[0]);
  const Preset preset = presets.preset(k);
  const std::int32_t height = WholeNumberOrThrow(preset.heightText);
  const std::int32_t width = WholeNumberOrThrow(preset.widthText);
  const std::uint32_t baseColour = preset.colorIndex == 0 ? kWhite : kBlack;
  return {k, TurnBatch{AcceptedPictures(arguments), height, width, baseColour}};
}

void RunBatch(BatchHost& host, const std::vector<std::string>& arguments) {
  const int N = static_cast<int>(arguments.size());

  // The handle releases the window on every way out, failures included.
  std::unique_ptr<ProgressView> progress = host.createProgress();
  progress->setBar(N, 0, 1);
  progress->showInFront();
  progress->repaintNow();
  progress->setStatus(ConvertingCountStatus(N - 1));
  progress->stepBar();
  progress->repaintNow();

  const BatchRequest request = RequestedBatch(host.presets(), arguments);
  {
    const BatchInProgress batch(host, request.batch, *progress);
    for (int p = 1; p < N; ++p) {
      const std::string& S = arguments[p];
      progress->setStatus(ConvertingPictureStatus(FileNameOf(S)));
      progress->stepBar();
      progress->repaintNow();
      if (IsAcceptedExtension(ExtensionOf(S))) host.convertTurn(S);
    }
  }
  progress->setStatus(std::string(MessageOf(Notice::kBatchEnding)));
  progress->stepBar();
  progress->repaintNow();
  progress.reset();

  host.requestEnd();
}

}  // namespace qf
