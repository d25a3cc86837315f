#include "app/win32/batch_host.h"

#include <windows.h>

#include "app/win32/wait.h"
#include "codecs/windows/wic_picture_opener.h"

namespace qf {

WindowsBatchHost::WindowsBatchHost(const PresetTable& presets)
    : presets_(presets), conversion_(OpenPictureWithWic) {}

void WindowsBatchHost::setOutputSize(std::int32_t height, std::int32_t width) {
  iOutPictH = height;
  iOutPictW = width;
}

void WindowsBatchHost::SubResize(const std::string& S, std::int32_t, const std::string&,
                                 std::uint32_t cBC) {
  conversion_.convertTurn(S, iOutPictH, iOutPictW, cBC);
}

void WindowsBatchHost::startConvertingAhead(const std::vector<std::string>& pictures,
                                            std::uint32_t cBC, ProgressView& progress) {
  conversion_.startAhead(TurnBatch{pictures, iOutPictH, iOutPictW, cBC},
                         [&progress] { progress.repaintNow(); });
}

void WindowsBatchHost::stopConvertingAhead() { conversion_.stopAhead(); }

std::unique_ptr<ProgressView> WindowsBatchHost::createProgress() {
  return CreateProgressWindow(nullptr);
}

void WindowsBatchHost::requestEnd() { PostQuitMessage(0); }

}  // namespace qf
