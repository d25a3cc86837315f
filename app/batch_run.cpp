#include "app/batch_run.h"

#include <string_view>

#include "app/command_line.h"
#include "conversion/picture_converter.h"
#include "base/app_error.h"
#include "base/path_text.h"
#include "presets/whole_number.h"

namespace qf {
namespace {

std::int32_t WholeNumberOrThrow(std::string_view text) {
  if (const auto value = ParseWholeNumber(text)) return *value;
  throw AppError("''" + std::string(text) + "'' は整数ではありません");
}

// Only the last character of the preset argument counts: "-3", "3" and
// "abc3" all name preset 3.
std::int32_t PresetNumberOf(std::string_view presetArgument) {
  const std::string_view digit = LastCharacterOf(presetArgument);
  const std::int32_t k = WholeNumberOrThrow(digit);
  if (k < 1 || k > kPresetCount) {
    throw AppError("''" + std::string(digit) + "'' はプリセットの番号 (1 から 6) ではありません");
  }
  return k;
}

// Ends the work started ahead on every way out of the batch, a failure
// included, before the progress window goes.
class ConvertingAhead {
 public:
  ConvertingAhead(BatchHost& host, const std::vector<std::string>& pictures, std::uint32_t cBC,
                  ProgressView& progress)
      : host_(host) {
    host_.startConvertingAhead(pictures, cBC, progress);
  }
  ~ConvertingAhead() { host_.stopConvertingAhead(); }
  ConvertingAhead(const ConvertingAhead&) = delete;
  ConvertingAhead& operator=(const ConvertingAhead&) = delete;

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
  const std::uint32_t cBC = preset.colorIndex == 0 ? kWhite : kBlack;
  return {k, TurnBatch{AcceptedPictures(arguments), height, width, cBC}};
}

void RunBatch(BatchHost& host, const std::vector<std::string>& arguments) {
  const int N = static_cast<int>(arguments.size());

  // The handle releases the window on every way out, failures included.
  std::unique_ptr<ProgressView> progress = host.createProgress();
  progress->setBar(N, 0, 1);
  progress->showInFront();
  progress->repaintNow();
  progress->setStatus(std::to_string(N - 1) + " 個の画像を変換中・・・");
  progress->stepBar();
  progress->repaintNow();

  const BatchRequest request = RequestedBatch(host.presetRows(), arguments);
  const std::int32_t k = request.presetNumber;
  const std::uint32_t cBC = request.batch.baseColour;
  host.setOutputSize(request.batch.boxHeight, request.batch.boxWidth);

  {
    const ConvertingAhead ahead(host, request.batch.pictures, cBC, *progress);
    for (int p = 1; p < N; ++p) {
      const std::string& S = arguments[p];
      progress->setStatus("処理中:" + std::string(FileNameOf(S)));
      progress->stepBar();
      progress->repaintNow();
      const std::string_view sExt = ExtensionOf(S);
      if (IsAcceptedExtension(sExt)) host.SubResize(S, k, std::string(sExt), cBC);
    }
  }
  progress->setStatus("終了 処理中...");
  progress->stepBar();
  progress->repaintNow();
  progress.reset();

  host.requestEnd();
}

}  // namespace qf
