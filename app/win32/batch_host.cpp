#include "app/win32/batch_host.h"

#include <windows.h>

#include "codecs/windows/wic_picture_opener.h"

namespace qf {

WindowsBatchHost::WindowsBatchHost(const PresetTable& presets, ProgressWindowMaker makeProgress)
    : ConvertingBatchHost(presets, OpenPictureWithWic, std::move(makeProgress)) {}

void WindowsBatchHost::requestEnd() { PostQuitMessage(0); }

}  // namespace qf
