#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ui/information_layout.h"
#include "ui/maker_details.h"
#include "ui/progress_layout.h"
#include "ui/settings_layout.h"

namespace qf {
namespace {

// What the design gives one control; both editions' binding tests check
// their windows against the tables, and this against the design, once.
struct Designed {
  std::string name;
  ControlPlace place;
  std::string text;
  std::string_view face;
  int pixels;
  bool bold = false;
};

// What the design gives the window itself.
struct DesignedWindow {
  std::string_view name;
  std::string_view caption;
  WindowSize client;
  std::string_view face;
  int pixels;
};

void ExpectWindowAsDesigned(const WindowLayout& window, const DesignedWindow& designed) {
  EXPECT_EQ(window.name, designed.name);
  EXPECT_EQ(window.caption, designed.caption);
  EXPECT_EQ(window.client.width, designed.client.width);
  EXPECT_EQ(window.client.height, designed.client.height);
  EXPECT_EQ(window.font.face, designed.face);
  EXPECT_EQ(window.font.pixels, designed.pixels);
}

const ControlLayout* Find(const WindowLayout& window, std::string_view name) {
  for (const ControlLayout& control : window.controls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

void ExpectAsDesigned(const WindowLayout& window, const std::vector<Designed>& designed) {
  std::set<std::string_view> names;
  for (const ControlLayout& control : window.controls) {
    EXPECT_TRUE(names.insert(control.name).second) << control.name << " twice";
    EXPECT_GE(control.place.left, 0) << control.name;
    EXPECT_GE(control.place.top, 0) << control.name;
    EXPECT_LE(control.place.left + control.place.width, window.client.width) << control.name;
    EXPECT_LE(control.place.top + control.place.height, window.client.height) << control.name;
  }
  EXPECT_EQ(names.size(), designed.size()) << window.name;
  for (const Designed& d : designed) {
    SCOPED_TRACE(d.name);
    const ControlLayout* control = Find(window, d.name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->place.left, d.place.left);
    EXPECT_EQ(control->place.top, d.place.top);
    EXPECT_EQ(control->place.width, d.place.width);
    EXPECT_EQ(control->place.height, d.place.height);
    EXPECT_EQ(control->text, d.text);
    EXPECT_EQ(control->font.face, d.face);
    EXPECT_EQ(control->font.pixels, d.pixels);
    EXPECT_EQ(control->font.bold, d.bold);
  }
}

TEST(WindowLayouts, SettingsWindowAsDesigned) {
  const WindowLayout& window = SettingsWindowLayout();
  ExpectWindowAsDesigned(window, {"F_main", "Quadrafit", {324, 322}, "Tahoma", 11});

  std::vector<Designed> designed = {
      {"Label7", {60, 12, 47, 14}, "縦（Pixel)", "Tahoma", 12},
      {"Label8", {150, 12, 47, 14}, "横（Pixel)", "Tahoma", 12},
      {"Label9", {219, 12, 56, 14}, "ベースカラー", "Tahoma", 12},
      {"BitBtn1", {17, 266, 33, 39}, "inf", "Tahoma", 11},
      {"BitBtn2", {56, 266, 243, 39}, "閉じる", "Tahoma", 11},
  };
  const int rowTops[] = {32, 71, 110, 149, 188, 227};
  for (int n = 1; n <= 6; ++n) {
    const int top = rowTops[n - 1];
    const std::string number = std::to_string(n);
    designed.push_back({"SpeedButton" + number, {17, top, 33, 33}, "", "Tahoma", 11});
    designed.push_back({"Edit" + std::to_string(2 * n - 1), {56, top, 65, 33}, "0000", "Tahoma", 21});
    designed.push_back({"Label" + number, {127, top, 15, 25}, "×", "Tahoma", 21});
    designed.push_back({"Edit" + std::to_string(2 * n), {148, top, 65, 33}, "0000", "Tahoma", 21});
    designed.push_back({"RadioGroup" + number, {219, top, 80, 33}, "", "Tahoma", 11});

    const ControlLayout& toggle = *Find(window, "SpeedButton" + number);
    EXPECT_EQ(toggle.hint, "ショートカット制御ボタンです。 Onで右クリックの「送る」に表示します。");
    const ControlLayout& colour = *Find(window, "RadioGroup" + number);
    ASSERT_EQ(colour.items.size(), 2u);
    EXPECT_EQ(colour.items[0], "白");
    EXPECT_EQ(colour.items[1], "黒");
  }
  ExpectAsDesigned(window, designed);
}

TEST(WindowLayouts, InformationWindowAsDesigned) {
  const WindowLayout& window = InformationWindowLayout();
  ExpectWindowAsDesigned(window, {"F_inf", "Infomation", {308, 196}, "Tahoma", 11});
  ExpectAsDesigned(
      window,
      {
          {"Button1", {121, 165, 65, 23}, "OK", "Tahoma", 11},
          {"Label1", {98, 8, 152, 27}, "Quadrafit", "Impact", 27, true},
          {"Label2", {140, 37, 65, 13}, "Version:1.0.0", "Tahoma", 11},
          {"Label3", {110, 50, 110, 13}, QF_RIGHTS_NOTICE, "Tahoma", 11},
          {"Label4", {50, 82, 136, 12}, "Email : " QF_MAKER_EMAIL, "ＭＳ Ｐゴシック", 12},
          {"Label5", {50, 96, 179, 13}, "URL : " QF_MAKER_URL, "Tahoma", 11},
          {"Label6", {50, 123, 112, 13}, "変換可能画像ファイル：", "Tahoma", 11},
          {"Label7", {50, 135, 168, 13}, "gif  png  jpg  jpeg  bmp  tif  tiff  ico ", "Tahoma", 11},
          {"Panel1", {22, 8, 50, 50}, "", "Tahoma", 11},
          {"Bevel1", {22, 72, 260, 81}, "", "Tahoma", 11},
          {"Bevel2", {22, 116, 260, 2}, "", "Tahoma", 11},
      });
  EXPECT_TRUE(Find(window, "Label4")->font.japanese);
  EXPECT_EQ(Find(window, "Button1")->tabOrder, 0) << "it has the focus when the window opens";
  EXPECT_EQ(LinkTarget(kMailLink), "mailto:" QF_MAKER_EMAIL);
  EXPECT_EQ(LinkTarget(kWebLink), QF_MAKER_URL);
}

TEST(WindowLayouts, ProgressWindowAsDesigned) {
  const WindowLayout& window = ProgressWindowLayout();
  ExpectWindowAsDesigned(window, {"F_Progress", "", {242, 76}, "ＭＳ Ｐゴシック", 12});
  EXPECT_TRUE(window.font.japanese);
  ExpectAsDesigned(window,
                   {
                       {"Panel1", {0, 0, 242, 76}, "", "ＭＳ Ｐゴシック", 12},
                       {"Label1", {26, 16, 190, 12}, "処理中です。\u3000しばらくお待ちください...", "ＭＳ Ｐゴシック", 12},
                       {"Label2", {13, 37, 68, 9}, "画像を変換中・・・", "ＭＳ Ｐゴシック", 9},
                       {"ProgressBar1", {13, 48, 217, 15}, "", "ＭＳ Ｐゴシック", 12},
                   });
  EXPECT_TRUE(Find(window, "Label2")->font.japanese);
}

}  // namespace
}  // namespace qf
