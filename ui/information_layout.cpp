#include "ui/information_layout.h"

#include <array>

#include "ui/maker_details.h"

namespace qf {
namespace {

constexpr ControlFont kWindowFont{kWindowFace, 11};

constexpr std::array kControls = {
    // First in the keyboard order, so it has the focus when the window opens.
    ControlLayout{"Button1", ControlKind::kButton, {121, 165, 65, 23}, "OK", kWindowFont, 0},
    ControlLayout{"Label1", ControlKind::kLabel, {98, 8, 152, 27}, "Quadrafit",
                  {"Impact", 27, true}},
    ControlLayout{"Label2", ControlKind::kLabel, {140, 37, 65, 13}, "Version:1.0.0", kWindowFont},
    ControlLayout{"Label3", ControlKind::kLabel, {110, 50, 110, 13}, QF_RIGHTS_NOTICE, kWindowFont},
    ControlLayout{"Label4", ControlKind::kLink, {50, 82, 136, 12}, "Email : " QF_MAKER_EMAIL,
                  {"ＭＳ Ｐゴシック", 12, false, true}},
    ControlLayout{"Label5", ControlKind::kLink, {50, 96, 179, 13}, "URL : " QF_MAKER_URL,
                  kWindowFont},
    ControlLayout{"Label6", ControlKind::kLabel, {50, 123, 112, 13}, "変換可能画像ファイル：",
                  kWindowFont},
    ControlLayout{"Label7", ControlKind::kLabel, {50, 135, 168, 13},
                  "gif  png  jpg  jpeg  bmp  tif  tiff  ico ", kWindowFont},
    ControlLayout{"Panel1", ControlKind::kPicturePanel, {22, 8, 50, 50}, {}, kWindowFont},
    ControlLayout{"Bevel1", ControlKind::kBevel, {22, 72, 260, 81}, {}, kWindowFont},
    ControlLayout{"Bevel2", ControlKind::kBevel, {22, 116, 260, 2}, {}, kWindowFont},
};

static_assert(kControls[kOkButton].name == "Button1" && kControls[kVersionLabel].name == "Label2" &&
              kControls[kMailLink].kind == ControlKind::kLink &&
              kControls[kWebLink].kind == ControlKind::kLink &&
              kControls[kPicturePanel].kind == ControlKind::kPicturePanel &&
              kControls[kLinksBevel].name == "Bevel1" && kControls[kTypesGroove].name == "Bevel2");

constexpr WindowLayout kWindow{"F_inf", "Infomation", {308, 196}, kWindowFont, kControls};

}  // namespace

const WindowLayout& InformationWindowLayout() { return kWindow; }

std::string_view LinkTarget(int row) {
  return row == kMailLink ? std::string_view("mailto:" QF_MAKER_EMAIL) : QF_MAKER_URL;
}

}  // namespace qf
