#include "app/win32/batch_host.h"

#include <windows.h>

#include "app/win32/wait.h"
#include "codecs/windows/wic_picture_opener.h"

namespace qf {

WindowsBatchHost::WindowsBatchHost(const PresetTable& presets)
    : ConvertingBatchHost(presets, OpenPictureWithWic) {}

std::unique_ptr<ProgressView> WindowsBatchHost::createProgress() {
  return CreateProgressWindow(nullptr);
}

void WindowsBatchHost::requestEnd() { PostQuitMessage(0); }

}  // namespace qf
