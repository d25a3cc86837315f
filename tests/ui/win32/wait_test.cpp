#include "ui/win32/wait.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "ui/progress_layout.h"

namespace qf {
namespace {

HWND FindProgressWindow() { return FindWindowW(L"TF_Progress", nullptr); }

HWND ProgressBar1Of(HWND window) {
  return FindWindowExW(window, nullptr, PROGRESS_CLASSW, nullptr);
}

// A child's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

LRESULT Ask(HWND bar, UINT message) { return SendMessageW(bar, message, 0, 0); }

class ProgressWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
  }
};

TEST_F(ProgressWindowTest, BorderlessOnTopCentredWithTheBarAtItsPlace) {
  const auto view = CreateProgressWindow(nullptr);
  const HWND window = FindProgressWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(IsWindowVisible(window));

  RECT outer;
  GetWindowRect(window, &outer);
  const WindowLayout& layout = ProgressWindowLayout();
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, layout.client.width);
  EXPECT_EQ(client.bottom, layout.client.height);
  EXPECT_EQ(outer.right - outer.left, layout.client.width);  // no border, no caption
  EXPECT_EQ(outer.bottom - outer.top, layout.client.height);
  RECT desktop;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
  EXPECT_EQ(outer.left, std::max<LONG>((GetSystemMetrics(SM_CXSCREEN) - layout.client.width) / 2,
                                       desktop.left));
  EXPECT_EQ(outer.top, std::max<LONG>((GetSystemMetrics(SM_CYSCREEN) - layout.client.height) / 2,
                                      desktop.top));
  EXPECT_TRUE(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST);

  const HWND bar = ProgressBar1Of(window);
  ASSERT_NE(bar, nullptr);
  const RECT at = RectInParent(bar);
  const ControlPlace& place = layout.controls[kBatchBar].place;
  EXPECT_EQ(at.left, place.left);
  EXPECT_EQ(at.top, place.top);
  EXPECT_EQ(at.right - at.left, place.width);
  EXPECT_EQ(at.bottom - at.top, place.height);
  EXPECT_TRUE(GetWindowLongW(bar, GWL_STYLE) & PBS_SMOOTH);

  view->showInFront();
  view->repaintNow();
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(ProgressWindowTest, TheBarFollowsTheBatchAndOnlyTheBatchTakesTheWindowAway) {
  auto view = CreateProgressWindow(nullptr);
  const HWND window = FindProgressWindow();
  const HWND bar = ProgressBar1Of(window);
  view->setBar(3, 0, 1);
  view->showInFront();
  EXPECT_EQ(Ask(bar, PBM_GETRANGE), 3);  // the maximum
  EXPECT_EQ(Ask(bar, PBM_GETPOS), 0);
  EXPECT_EQ(Ask(bar, PBM_GETSTEP), 1);
  view->setStatus("処理中:写真 1.jpg");
  view->stepBar();
  view->stepBar();
  view->repaintNow();
  EXPECT_EQ(Ask(bar, PBM_GETPOS), 2);

  // A close request from outside, such as Alt+F4, is refused.
  SendMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(window));

  view.reset();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(FindProgressWindow(), nullptr);
}

}  // namespace
}  // namespace qf
