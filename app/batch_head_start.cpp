#include "app/batch_head_start.h"

#include "app/batch_run.h"
#include "base/app_error.h"
#include "presets/settings_file.h"

namespace qf {

std::unique_ptr<PictureTurns> StartBatchAhead(const std::vector<std::string>& arguments,
                                              const std::filesystem::path& settingsFile,
                                              PictureOpener openPicture) {
  const int workers = BatchWorkerCount();
  if (workers <= 1) return nullptr;
  PresetArray presets;
  if (!ReadPresets(presets, settingsFile)) return nullptr;
  BatchRequest request;
  try {
    request = RequestedBatch(presets, arguments);
  } catch (const AppError&) {
    return nullptr;  // the batch run reports it at its step
  }
  if (request.batch.pictures.empty()) return nullptr;
  return std::make_unique<PictureTurns>(openPicture, std::move(request.batch), workers);
}

}  // namespace qf
