#include <windows.h>

#include <gtest/gtest.h>

#include "system/windows/wide_text.h"
#include "tests/ui/win32/modal_windows.h"
#include "ui/maker_details.h"
#include "ui/win32/inf.h"

namespace qf {
namespace {

using test::ModalWindows;

LOGFONTW FontOf(HWND control) {
  LOGFONTW font = {};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

// The text colour a label is drawn in, as its window tells it.
COLORREF TextColourOf(HWND label) {
  HDC dc = GetDC(label);
  SendMessageW(GetParent(label), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(label));
  const COLORREF colour = GetTextColor(dc);
  ReleaseDC(label, dc);
  return colour;
}

TEST(InformationWindow, ShowsTheProgramsVersionAndOnlyEnterClosesIt) {
  std::wstring version;
  bool openAfterEsc = false;
  int step = 0;
  ModalWindows windows([&](HWND window) {
    // The window belongs to the call that opened it: reached by its handle.
    const Form* shown = Form::OfWindow(window);
    ASSERT_NE(shown, nullptr);
    HWND ok = shown->FindComponent(L"Button1");
    if (step == 0) {
      version = WindowText(shown->FindComponent(L"Label2"));
      EXPECT_EQ(GetFocus(), ok);
      PostMessageW(ok, WM_KEYDOWN, VK_ESCAPE, 0);
    } else if (step == 5) {
      openAfterEsc = IsWindowVisible(window);
      PostMessageW(ok, WM_KEYDOWN, VK_RETURN, 0);
    }
    ++step;
  });
  OpenInformationWindow(nullptr, QF_PROGRAM_FILE);

  EXPECT_EQ(version, L"1.1.0.189");
  EXPECT_TRUE(openAfterEsc);
  EXPECT_EQ(FindWindowW(L"TF_inf", nullptr), nullptr) << "released after closing";
  ASSERT_EQ(windows.seen().size(), 1u);
  EXPECT_EQ(windows.seen()[0].title, L"Infomation");
}

TEST(InformationWindow, IsASmallToolWindowWithItsDesignedTextsAndFonts) {
  TF_inf window(nullptr);
  RECT client;
  GetClientRect(window.handle(), &client);
  EXPECT_EQ(client.right, 308);
  EXPECT_EQ(client.bottom, 196);
  EXPECT_TRUE(GetWindowLongW(window.handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(GetWindowLongW(window.handle(), GWL_STYLE) & WS_SYSMENU);

  struct Case {
    const wchar_t* name;
    std::wstring text;
    POINT at;
    const wchar_t* face;
    int pixels;
    bool bold;
  };
  const Case cases[] = {
      {L"Label1", L"Quadrafit", {98, 8}, L"Impact", 27, true},
      {L"Label2", L"Version:1.0.0", {140, 37}, L"Tahoma", 11, false},
      {L"Label4", L"Email : " + WideFromUtf8(QF_MAKER_EMAIL), {50, 82}, L"ＭＳ Ｐゴシック", 12, false},
      {L"Label5", L"URL : " + WideFromUtf8(QF_MAKER_URL), {50, 96}, L"Tahoma", 11, false},
      {L"Label6", L"変換可能画像ファイル：", {50, 123}, L"Tahoma", 11, false},
      {L"Label7", L"gif  png  jpg  jpeg  bmp  tif  tiff  ico ", {50, 135}, L"Tahoma", 11, false},
      {L"Button1", L"OK", {121, 165}, L"Tahoma", 11, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8FromWide(c.name));
    HWND control = window.FindComponent(c.name);
    EXPECT_EQ(WindowText(control), c.text);
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window.handle(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, c.at.x);
    EXPECT_EQ(place.top, c.at.y);
    const LOGFONTW font = FontOf(control);
    EXPECT_STREQ(font.lfFaceName, c.face);
    EXPECT_EQ(font.lfHeight, -c.pixels);
    EXPECT_EQ(font.lfWeight >= FW_BOLD, c.bold);
  }
}

TEST(InformationWindow, LinksLightUpWhileHoveredAndKeepTheirFace) {
  TF_inf window(nullptr);
  for (const wchar_t* name : {L"Label4", L"Label5"}) {
    HWND link = window.FindComponent(name);
    const std::wstring face = FontOf(link).lfFaceName;
    SendMessageW(link, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(FontOf(link).lfUnderline);
    EXPECT_EQ(TextColourOf(link), RGB(0, 0, 255));
    EXPECT_EQ(FontOf(link).lfFaceName, face);
    SendMessageW(link, WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(FontOf(link).lfUnderline);
    EXPECT_EQ(TextColourOf(link), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(FontOf(link).lfFaceName, face);
  }
}

}  // namespace
}  // namespace qf
