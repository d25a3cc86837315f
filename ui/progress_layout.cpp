#include "ui/progress_layout.h"

#include <array>

namespace qf {
namespace {

constexpr ControlFont kWindowFont{"ＭＳ Ｐゴシック", 12, false, true};

// The labels are drawn on the panel, with no background of their own.
constexpr std::array kControls = {
    ControlLayout{"Panel1", ControlKind::kRaisedPanel, {0, 0, 242, 76}, {}, kWindowFont},
    // The blank after "。" is the ideographic space.
    ControlLayout{"Label1", ControlKind::kLabel, {26, 16, 190, 12}, "処理中です。\u3000しばらくお待ちください...", kWindowFont},
    // One line as long as its text, cut off where the window ends.
    ControlLayout{"Label2", ControlKind::kLabel, {13, 37, 68, 9}, "画像を変換中・・・", {"ＭＳ Ｐゴシック", 9, false, true}},
    ControlLayout{"ProgressBar1", ControlKind::kProgressBar, {13, 48, 217, 15}, {}, kWindowFont},
};

static_assert(kControls[kProgressPanel].kind == ControlKind::kRaisedPanel &&
              kControls[kPleaseWaitLabel].name == "Label1" &&
              kControls[kStatusLabel].name == "Label2" &&
              kControls[kBatchBar].kind == ControlKind::kProgressBar);

// No border and no caption: the window is its client area.
constexpr WindowLayout kWindow{"F_Progress", "", {242, 76}, kWindowFont, kControls};

}  // namespace

const WindowLayout& ProgressWindowLayout() { return kWindow; }

}  // namespace qf
