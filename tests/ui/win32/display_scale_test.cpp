// The settings, information and progress windows at their display's DPI. ctest runs these in Wine
// prefixes at 96, 144 and 192 DPI, naming the DPI in QF_WINE_DPI.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/win32/gdi_objects.h"
#include "system/windows/wide_text.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/win32/control_probe.h"
#include "ui/dpi_scale.h"
#include "ui/information_layout.h"
#include "ui/progress_layout.h"
#include "ui/settings_layout.h"
#include "ui/win32/dpi.h"
#include "ui/win32/inf.h"
#include "ui/win32/main.h"
#include "ui/win32/wait.h"

namespace qf {
namespace {

using test::FontOf;
using test::PlaceIn;

// The DPI that this run's Wine prefix gives its displays.
int TestDpi() {
  const char* dpi = std::getenv("QF_WINE_DPI");
  return dpi ? std::atoi(dpi) : kLayoutDpi;
}

// A grey picture of a window part as the screen shows it: 0 black, 255 white.
struct Shot {
  int width = 0;
  int height = 0;
  std::vector<int> grey;
  int at(int x, int y) const { return grey[static_cast<size_t>(y) * width + x]; }
};

Shot ShotOf(HDC source, RECT part) {
  Shot shot;
  shot.width = part.right - part.left;
  shot.height = part.bottom - part.top;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = shot.width;
  info.bmiHeader.biHeight = -shot.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  const UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  HDC memory = CreateCompatibleDC(source);
  const HGDIOBJ previous = SelectObject(memory, bitmap.get());
  BitBlt(memory, 0, 0, shot.width, shot.height, source, part.left, part.top, SRCCOPY);
  GdiFlush();
  const auto* pixels = static_cast<const std::uint8_t*>(bits);
  for (int i = 0; i < shot.width * shot.height; ++i) {
    shot.grey.push_back((pixels[4 * i] + pixels[4 * i + 1] + pixels[4 * i + 2]) / 3);
  }
  SelectObject(memory, previous);
  DeleteDC(memory);
  return shot;
}

// Black text on white as `font` draws it, in a white area of `size`.
Shot TextShot(const wchar_t* text, HFONT font, SIZE size) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  const UniqueBitmap bitmap(CreateCompatibleBitmap(screen, size.cx, size.cy));
  ReleaseDC(nullptr, screen);
  const HGDIOBJ previousBitmap = SelectObject(dc, bitmap.get());
  const HGDIOBJ previousFont = SelectObject(dc, font);
  RECT all = {0, 0, size.cx, size.cy};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text, -1, &all, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  SelectObject(dc, previousFont);
  const Shot shot = ShotOf(dc, all);
  SelectObject(dc, previousBitmap);
  DeleteDC(dc);
  return shot;
}

// `shot` enlarged by `dpi` / 96 with smoothing, as Windows stretches the
// windows of programs that are not aware of the display's scale.
Shot Enlarged(const Shot& shot, int dpi) {
  Shot big;
  big.width = ScaledToDpi(shot.width, dpi);
  big.height = ScaledToDpi(shot.height, dpi);
  for (int y = 0; y < big.height; ++y) {
    for (int x = 0; x < big.width; ++x) {
      const double sx = std::max(0.0, (x + 0.5) * shot.width / big.width - 0.5);
      const double sy = std::max(0.0, (y + 0.5) * shot.height / big.height - 0.5);
      const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
      const int x1 = std::min(x0 + 1, shot.width - 1), y1 = std::min(y0 + 1, shot.height - 1);
      const double fx = sx - x0, fy = sy - y0;
      const double top = shot.at(x0, y0) * (1 - fx) + shot.at(x1, y0) * fx;
      const double bottom = shot.at(x0, y1) * (1 - fx) + shot.at(x1, y1) * fx;
      big.grey.push_back(static_cast<int>(top * (1 - fy) + bottom * fy + 0.5));
    }
  }
  return big;
}

struct Ink {
  int height = 0;          // rows holding ink
  double softEdges = 0.0;  // the share of inked pixels that are neither ink nor paper
};

// Ink is what is darker than the paper, `paper` being the lightest grey.
Ink InkOf(const Shot& shot) {
  int paper = 0;
  int ink = 255;
  for (int grey : shot.grey) {
    paper = std::max(paper, grey);
    ink = std::min(ink, grey);
  }
  Ink found;
  int first = -1, last = -1, inked = 0, soft = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const int depth = paper - shot.at(x, y);
      if (depth * 8 < paper - ink) continue;  // paper, or near enough
      if (first < 0) first = y;
      last = y;
      ++inked;
      if (depth * 8 < (paper - ink) * 7) ++soft;
    }
  }
  found.height = first < 0 ? 0 : last - first + 1;
  found.softEdges = inked ? static_cast<double>(soft) / inked : 0.0;
  return found;
}

class DisplayScale : public ::testing::Test {
 protected:
  void TearDown() override {
    MSG quit;
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  // Every control of `layout` at its place and font at `dpi`.
  static void ExpectControlsAt(const Form& window, const WindowLayout& layout, int dpi) {
    for (const ControlLayout& control : layout.controls) {
      // Panels and bevels are drawn by the window itself.
      if (control.kind == ControlKind::kPicturePanel || control.kind == ControlKind::kBevel) continue;
      SCOPED_TRACE(std::string(control.name) + " at " + std::to_string(dpi) + " DPI");
      HWND handle = window.FindComponent(WideFromUtf8(control.name));
      const RECT place = PlaceIn(handle, window.handle());
      const ControlPlace expected = ScaledToDpi(control.place, dpi);
      EXPECT_EQ(place.left, expected.left);
      EXPECT_EQ(place.top, expected.top);
      // Labels grow to their text, which may need more than the design's box.
      if (control.kind == ControlKind::kLabel || control.kind == ControlKind::kLink) {
        EXPECT_GE(place.right - place.left, expected.width);
        EXPECT_GE(place.bottom - place.top, expected.height);
      } else {
        EXPECT_EQ(place.right - place.left, expected.width);
        EXPECT_EQ(place.bottom - place.top, expected.height);
      }
      if (control.kind != ControlKind::kLampToggle) {
        EXPECT_EQ(FontOf(handle).lfHeight, -ScaledToDpi(control.font.pixels, dpi));
      }
    }
  }

  // The lamp as the first toggle shows it: the rows and columns that differ
  // from the button's face.
  static SIZE LampShown(const TF_main& window) {
    HWND toggle = window.FindComponent(L"SpeedButton1");
    RedrawWindow(toggle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT area;
    GetClientRect(toggle, &area);
    HDC dc = GetDC(toggle);
    const Shot shot = ShotOf(dc, area);
    ReleaseDC(toggle, dc);
    const int face = shot.at(area.right / 2, 2);
    int left = shot.width, right = -1, top = shot.height, bottom = -1;
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        if (std::abs(shot.at(x, y) - face) < 12) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    return {right - left + 1, bottom - top + 1};
  }

  std::filesystem::path settingsFile() const { return dir_ / "QF.ini"; }

  test::TempDir dir_;
};

TEST_F(DisplayScale, SettingsWindowIsLaidOutAtItsDisplaysDpi) {
  TF_main window(settingsFile());
  const int dpi = TestDpi();
  ASSERT_EQ(WindowDpi(window.handle()), dpi) << "the Wine prefix is not at the DPI the test asks";
  RECT client;
  GetClientRect(window.handle(), &client);
  EXPECT_EQ(client.right, ScaledToDpi(SettingsWindowLayout().client.width, dpi));
  EXPECT_EQ(client.bottom, ScaledToDpi(SettingsWindowLayout().client.height, dpi));
  ExpectControlsAt(window, SettingsWindowLayout(), dpi);
  window.Show();
  // The lamp, drawn at its size: a circle's edge pixels may be all but clear.
  const SIZE lamp = LampShown(window);
  const int side = ScaledToDpi(kLampSide, dpi);
  EXPECT_GE(lamp.cx, side - 1);
  EXPECT_LE(lamp.cx, side);
  EXPECT_GE(lamp.cy, side - 1);
  EXPECT_LE(lamp.cy, side);
}

// Windows sends WM_DPICHANGED when the window has moved to a display of
// another scale; Wine never does, so the test sends it as Windows would.
// Wine still draws the frame at its own DPI, so the client area is checked
// through the size the window asks Windows for.
TEST_F(DisplayScale, MovedToAnotherScaleTheWindowLaysItselfOutAgain) {
  TF_main window(settingsFile());
  window.Show();
  const int dpi = TestDpi() == 192 ? 96 : 192;
  SIZE asked = {};
  ASSERT_TRUE(SendMessageW(window.handle(), WM_GETDPISCALEDSIZE, dpi, reinterpret_cast<LPARAM>(&asked)));
  const WindowLayout& layout = SettingsWindowLayout();
  const SIZE client = {ScaledToDpi(layout.client.width, dpi), ScaledToDpi(layout.client.height, dpi)};
  const HWND handle = window.handle();
  const SIZE outer = OuterSizeAtDpi(client, GetWindowLongW(handle, GWL_STYLE),
                                    GetWindowLongW(handle, GWL_EXSTYLE), dpi);
  EXPECT_EQ(asked.cx, outer.cx);
  EXPECT_EQ(asked.cy, outer.cy);

  RECT suggested = {40, 30, 40 + asked.cx, 30 + asked.cy};
  SendMessageW(handle, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  RECT now;
  GetWindowRect(handle, &now);
  EXPECT_TRUE(EqualRect(&now, &suggested));
  ExpectControlsAt(window, SettingsWindowLayout(), dpi);
  const SIZE lamp = LampShown(window);
  EXPECT_GE(lamp.cx, ScaledToDpi(kLampSide, dpi) - 1);
  EXPECT_LE(lamp.cx, ScaledToDpi(kLampSide, dpi));
}

TEST_F(DisplayScale, InformationWindowIsLaidOutAtItsDisplaysDpi) {
  TF_inf window(nullptr);
  const int dpi = TestDpi();
  ASSERT_EQ(WindowDpi(window.handle()), dpi);
  RECT client;
  GetClientRect(window.handle(), &client);
  EXPECT_EQ(client.right, ScaledToDpi(InformationWindowLayout().client.width, dpi));
  EXPECT_EQ(client.bottom, ScaledToDpi(InformationWindowLayout().client.height, dpi));
  ExpectControlsAt(window, InformationWindowLayout(), dpi);

  const int other = dpi == 192 ? 96 : 192;
  SIZE asked = {};
  SendMessageW(window.handle(), WM_GETDPISCALEDSIZE, other, reinterpret_cast<LPARAM>(&asked));
  RECT suggested = {10, 10, 10 + asked.cx, 10 + asked.cy};
  SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(other, other),
               reinterpret_cast<LPARAM>(&suggested));
  ExpectControlsAt(window, InformationWindowLayout(), other);
}

TEST_F(DisplayScale, ProgressWindowIsLaidOutAtItsDisplaysDpi) {
  const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  const auto view = CreateProgressWindow(nullptr);
  const HWND window = FindWindowW(L"TF_Progress", nullptr);
  ASSERT_NE(window, nullptr);
  const int dpi = TestDpi();
  ASSERT_EQ(WindowDpi(window), dpi);
  const WindowLayout& layout = ProgressWindowLayout();
  RECT outer;
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.right - outer.left, ScaledToDpi(layout.client.width, dpi));
  EXPECT_EQ(outer.bottom - outer.top, ScaledToDpi(layout.client.height, dpi));
  // Still centred on the screen, at its scaled size.
  EXPECT_NEAR(outer.left + outer.right, GetSystemMetrics(SM_CXSCREEN), 1);
  EXPECT_NEAR(outer.top + outer.bottom, GetSystemMetrics(SM_CYSCREEN), 1);
  const RECT bar = PlaceIn(FindWindowExW(window, nullptr, PROGRESS_CLASSW, nullptr), window);
  const ControlPlace expected = ScaledToDpi(layout.controls[kBatchBar].place, dpi);
  EXPECT_EQ(bar.left, expected.left);
  EXPECT_EQ(bar.top, expected.top);
  EXPECT_EQ(bar.right - bar.left, expected.width);
  EXPECT_EQ(bar.bottom - bar.top, expected.height);
}

// The size fields' "0000" as the screen shows it, against the same text
// drawn in memory at the scaled size and at 96 DPI enlarged as Windows
// enlarges unaware programs: the field's text has the height of the first
// and edges as sharp as the first's, not as soft as the second's.
TEST_F(DisplayScale, TextIsDrawnAtTheDisplaysSizeNotEnlarged) {
  const int dpi = TestDpi();
  TF_main window(settingsFile());
  window.Show();
  // Not the first field, which has the keyboard, its text selected.
  HWND field = window.FindComponent(L"Edit2");
  RedrawWindow(field, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  RECT area;
  GetClientRect(field, &area);
  HDC dc = GetDC(field);
  const Ink shown = InkOf(ShotOf(dc, area));
  ReleaseDC(field, dc);

  const ControlLayout& layout = SettingsWindowLayout().controls[PresetControlsOf(1).width];
  const UniqueFont atSize = PixelFont(L"Tahoma", ScaledToDpi(layout.font.pixels, dpi));
  const UniqueFont at96 = PixelFont(L"Tahoma", layout.font.pixels);
  const SIZE box96 = {layout.place.width, layout.place.height};
  const SIZE box = {ScaledToDpi(box96.cx, dpi), ScaledToDpi(box96.cy, dpi)};
  const Ink drawn = InkOf(TextShot(L"0000", atSize.get(), box));
  const Ink enlarged = InkOf(Enlarged(TextShot(L"0000", at96.get(), box96), dpi));

  EXPECT_NEAR(shown.height, drawn.height, 1);
  EXPECT_NEAR(shown.height, ScaledToDpi(InkOf(TextShot(L"0000", at96.get(), box96)).height, dpi), 2);
  if (dpi > kLayoutDpi) {
    EXPECT_LT(std::abs(shown.softEdges - drawn.softEdges), std::abs(shown.softEdges - enlarged.softEdges))
        << "soft edges: shown " << shown.softEdges << ", drawn at size " << drawn.softEdges
        << ", enlarged " << enlarged.softEdges;
  }
}

// Windows' own rounding of a length to a DPI is MulDiv's: the one rule
// gives its results, halves and lengths below zero included.
TEST(DisplayScaleRule, RoundsAsMulDiv) {
  for (int dpi : {72, 96, 120, 144, 168, 192, 216, 240, 288, 336, 384, 480}) {
    for (int pixels = -400; pixels <= 400; ++pixels) {
      ASSERT_EQ(ScaledToDpi(pixels, dpi), MulDiv(pixels, dpi, kLayoutDpi)) << pixels << " at " << dpi;
    }
  }
}

}  // namespace
}  // namespace qf
