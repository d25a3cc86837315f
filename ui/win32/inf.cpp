#include "ui/win32/inf.h"

#include <shellapi.h>

#include "system/program_file.h"
#include "system/windows/wide_text.h"
#include "ui/information_layout.h"
#include "ui/version_label.h"
#include "ui/win32/layout_font.h"
#include "ui/win32/run_handler.h"

namespace qf {

namespace {

// The picture sits inside the panel's 2-pixel frame.
constexpr int kPanelFrame = 2;

const ControlLayout& Row(int row) { return InformationWindowLayout().controls[row]; }

Place PlaceOf(int row) {
  const ControlPlace& place = Row(row).place;
  return {place.left, place.top, place.width, place.height};
}

RECT RectOf(int row) {
  const ControlPlace& place = Row(row).place;
  return {place.left, place.top, place.left + place.width, place.top + place.height};
}

}  // namespace

TF_inf::TF_inf(HWND owner)
    : windowFont_(LayoutFont(InformationWindowLayout().font)),
      underlinedWindowFont_(LayoutFont(Row(kWebLink).font, true)),
      titleFont_(LayoutFont(Row(kTitleLabel).font)),
      mailFont_(LayoutFont(Row(kMailLink).font)),
      underlinedMailFont_(LayoutFont(Row(kMailLink).font, true)),
      picture_(InformationPicture()) {
  const WindowLayout& layout = InformationWindowLayout();
  // A fixed tool-window frame whose only button is the close box.
  createWindow(L"TF_inf", WideFromUtf8(layout.caption).c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU,
               WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT, owner,
               {layout.client.width, layout.client.height});
  CreateControls();
  CentreOver(owner);
}

TF_inf::~TF_inf() { destroyWindow(); }

void TF_inf::CreateControls() {
  // First in the keyboard order, so it has the focus when the window opens.
  addControl(WideFromUtf8(Row(kOkButton).name), L"BUTTON", WideFromUtf8(Row(kOkButton).text).c_str(),
             WS_TABSTOP | BS_PUSHBUTTON, 0, PlaceOf(kOkButton), windowFont_.get());
  AddLabel(kTitleLabel, titleFont_.get());
  AddLabel(kVersionLabel, windowFont_.get());
  AddLabel(kRightsLabel, windowFont_.get());
  AddLink(kMailLink, mailFont_.get(), underlinedMailFont_.get());
  AddLink(kWebLink, windowFont_.get(), underlinedWindowFont_.get());
  AddLabel(kTypesHeading, windowFont_.get());
  AddLabel(kTypesLabel, windowFont_.get());
}

HWND TF_inf::AddLabel(int row, HFONT font, DWORD style) {
  return addLabel(WideFromUtf8(Row(row).name), WideFromUtf8(Row(row).text).c_str(), PlaceOf(row),
                  font, style);
}

void TF_inf::AddLink(int row, HFONT plain, HFONT underlined) {
  HWND link = AddLabel(row, plain, SS_NOTIFY);
  subclass(link);
  links_[link] = {plain, underlined};
}

void TF_inf::CentreOver(HWND owner) {
  RECT over = {};
  if (owner) {
    GetWindowRect(owner, &over);
  } else {
    over = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  RECT own;
  GetWindowRect(handle(), &own);
  const int left = over.left + ((over.right - over.left) - (own.right - own.left)) / 2;
  const int top = over.top + ((over.bottom - over.top) - (own.bottom - own.top)) / 2;
  SetWindowPos(handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TF_inf::setVersionText(const std::wstring& text) {
  setLabelText(FindComponent(WideFromUtf8(Row(kVersionLabel).name)), text);
}

void TF_inf::Button1Click(HWND) { endModal(kCancelResult); }

void TF_inf::LabelClick(HWND Sender) {
  // The handler's result is not looked at: a mail program or browser that
  // cannot be started is not reported, and the window stays.
  RunHandler([this, Sender] {
    if (Sender == FindComponent(WideFromUtf8(Row(kMailLink).name))) {
      ShellExecuteW(nullptr, L"open", WideFromUtf8(LinkTarget(kMailLink)).c_str(), nullptr, nullptr,
                    SW_SHOW);
    } else {
      ShellExecuteW(handle(), L"open", WideFromUtf8(LinkTarget(kWebLink)).c_str(), nullptr, nullptr,
                    SW_SHOW);
    }
  });
}

void TF_inf::LabelMouseEnter(HWND Sender) {
  LinkLook& look = links_.at(Sender);
  look.hot = true;
  SendMessageW(Sender, WM_SETFONT, reinterpret_cast<WPARAM>(look.underlined), TRUE);
}

void TF_inf::LabelMouseLeave(HWND Sender) {
  LinkLook& look = links_.at(Sender);
  look.hot = false;
  SendMessageW(Sender, WM_SETFONT, reinterpret_cast<WPARAM>(look.plain), TRUE);
}

void TF_inf::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(handle(), &paint);
  RECT panel = RectOf(kPicturePanel);
  HBRUSH silver = CreateSolidBrush(RGB(192, 192, 192));
  FillRect(dc, &panel, silver);
  DeleteObject(silver);
  DrawEdge(dc, &panel, BDR_SUNKENOUTER | BDR_SUNKENINNER, BF_RECT);
  picture_.draw(dc, panel.left + kPanelFrame, panel.top + kPanelFrame);
  RECT bevel = RectOf(kLinksBevel);
  DrawEdge(dc, &bevel, EDGE_ETCHED, BF_RECT);
  RECT groove = RectOf(kTypesGroove);
  DrawEdge(dc, &groove, EDGE_ETCHED, BF_TOP);
  EndPaint(handle(), &paint);
}

LRESULT TF_inf::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      // Esc arrives here as IDCANCEL and does nothing: no cancel button.
      HWND control = reinterpret_cast<HWND>(lParam);
      if (!control) return 0;
      if (control == FindComponent(WideFromUtf8(Row(kOkButton).name)) &&
          HIWORD(wParam) == BN_CLICKED) {
        Button1Click(control);
      }
      if (links_.contains(control) && HIWORD(wParam) == STN_CLICKED) LabelClick(control);
      return 0;
    }
    case WM_CLOSE:
      endModal(kCancelResult);
      return 0;
    case WM_CTLCOLORSTATIC: {
      const auto link = links_.find(reinterpret_cast<HWND>(lParam));
      if (link == links_.end()) break;
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, link->second.hot ? RGB(0, 0, 255) : GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_PAINT:
      Paint();
      return 0;
    default:
      break;
  }
  return Form::handleMessage(message, wParam, lParam);
}

std::optional<LRESULT> TF_inf::handleControlMessage(HWND control, UINT message, WPARAM,
                                                    LPARAM) {
  // Only the two links are subclassed: they light up while hovered.
  if (message == WM_MOUSEMOVE && !links_.at(control).hot) {
    TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, control, 0};
    TrackMouseEvent(&track);
    LabelMouseEnter(control);
  } else if (message == WM_MOUSELEAVE) {
    LabelMouseLeave(control);
  }
  return std::nullopt;
}

void OpenInformationWindow(HWND owner) { OpenInformationWindow(owner, ProgramFilePath()); }

void OpenInformationWindow(HWND owner, const std::filesystem::path& programFile) {
  TF_inf window(owner);
  const VersionLabel version = ReadVersionLabel(programFile);
  if (version.text) window.setVersionText(std::wstring(version.text->begin(), version.text->end()));
  // Released when this returns, with or without showing.
  if (version.showWindow) window.ShowModal();
}

}  // namespace qf
