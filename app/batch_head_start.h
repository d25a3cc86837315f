#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/picture_turns.h"
#include "codecs/picture_decoder.h"

namespace qf {

// Starts converting the batch that `arguments` ask for, with the presets as
// `settingsFile` holds them, on worker threads, so that the pictures are
// converted while the program is still starting. Nothing of it reaches the
// disk before the batch run takes its turns, and the run goes on with it
// only when it asks for the same batch (ConvertingBatchHost). Returns
// nothing where converting ahead would not start: no settings file, a
// preset argument or size that the batch run reports, no picture, or a
// single usable processor.
std::unique_ptr<PictureTurns> StartBatchAhead(const std::vector<std::string>& arguments,
                                              const std::filesystem::path& settingsFile,
                                              PictureOpener openPicture);

}  // namespace qf
