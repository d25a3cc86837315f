#include "ui/main.h"

#include "app/wait.h"

// Placeholder until the settings window lands.
namespace qf {
TF_main* F_main = nullptr;
TF_main::TF_main(std::vector<std::string> arguments, QWidget* parent)
    : QWidget(parent), arguments_(std::move(arguments)) {}
TF_main::~TF_main() = default;
Preset TF_main::preset(int) const { return {}; }
void TF_main::setPreset(int, const Preset&) {}
void TF_main::setOutputSize(std::int32_t height, std::int32_t width) { iOutPictH = height; iOutPictW = width; }
void TF_main::SubResize(const std::string& S, std::int32_t, const std::string&, std::uint32_t cBC) {
  converter_.convert(S, iOutPictH, iOutPictW, cBC);
}
std::unique_ptr<ProgressView> TF_main::createProgress() { return CreateProgressWindow(this); }
void TF_main::requestEnd() {}
}  // namespace qf
