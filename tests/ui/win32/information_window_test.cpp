#include <windows.h>

#include <gtest/gtest.h>

#include "system/windows/wide_text.h"
#include "tests/ui/win32/control_probe.h"
#include "tests/ui/win32/modal_windows.h"
#include "ui/information_layout.h"
#include "ui/win32/inf.h"

namespace qf {
namespace {

using test::FontOf;
using test::ModalWindows;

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
  const WindowLayout& layout = InformationWindowLayout();
  RECT client;
  GetClientRect(window.handle(), &client);
  EXPECT_EQ(client.right, layout.client.width);
  EXPECT_EQ(client.bottom, layout.client.height);
  EXPECT_TRUE(GetWindowLongW(window.handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(GetWindowLongW(window.handle(), GWL_STYLE) & WS_SYSMENU);

  for (const ControlLayout& control : layout.controls) {
    // The panel and the bevels are drawn, not made.
    if (control.text.empty()) continue;
    SCOPED_TRACE(std::string(control.name));
    HWND made = window.FindComponent(WideFromUtf8(control.name));
    EXPECT_EQ(WindowText(made), WideFromUtf8(control.text));
    RECT place;
    GetWindowRect(made, &place);
    MapWindowPoints(nullptr, window.handle(), reinterpret_cast<POINT*>(&place), 2);
    EXPECT_EQ(place.left, control.place.left);
    EXPECT_EQ(place.top, control.place.top);
    if (control.kind == ControlKind::kButton) {
      EXPECT_EQ(place.right - place.left, control.place.width);
      EXPECT_EQ(place.bottom - place.top, control.place.height);
    }
    const LOGFONTW font = FontOf(made);
    EXPECT_EQ(font.lfFaceName, WideFromUtf8(control.font.face));
    EXPECT_EQ(font.lfHeight, -control.font.pixels);
    EXPECT_EQ(font.lfWeight >= FW_BOLD, control.font.bold);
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
