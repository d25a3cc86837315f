#include "app/win32/batch_host.h"

#include "app/win32/wait.h"
#include "codecs/windows/wic_picture_opener.h"

namespace qf {

WindowsBatchHost::WindowsBatchHost(const PresetTable& presets, HWND owner)
    : presets_(presets), owner_(owner), converter_(OpenPictureWithWic) {}

void WindowsBatchHost::setOutputSize(std::int32_t height, std::int32_t width) {
  iOutPictH = height;
  iOutPictW = width;
}

void WindowsBatchHost::SubResize(const std::string& S, std::int32_t, const std::string&,
                                 std::uint32_t cBC) {
  converter_.convert(S, iOutPictH, iOutPictW, cBC);
}

std::unique_ptr<ProgressView> WindowsBatchHost::createProgress() {
  return CreateProgressWindow(owner_);
}

void WindowsBatchHost::requestEnd() { PostQuitMessage(0); }

}  // namespace qf
