#include "ui/win32/inf.h"

#include <shellapi.h>

#include "system/program_file.h"
#include "system/windows/wide_text.h"
#include "ui/maker_details.h"
#include "ui/version_label.h"
#include "ui/win32/run_handler.h"

namespace qf {

TF_inf* F_inf = nullptr;

namespace {

constexpr SIZE kClientSize = {308, 196};
constexpr wchar_t kMailFace[] = L"ＭＳ Ｐゴシック";

// Places of the drawn parts: the panel with its picture, and the bevels.
constexpr RECT kPanel = {22, 8, 72, 58};
constexpr POINT kPictureAt = {24, 10};
constexpr RECT kLinksBevel = {22, 72, 282, 153};
constexpr RECT kTypesGroove = {22, 116, 282, 118};

}  // namespace

TF_inf::TF_inf(HWND owner)
    : windowFont_(PixelFont(L"Tahoma", 11)),
      underlinedWindowFont_(PixelFont(L"Tahoma", 11, {.underline = true})),
      titleFont_(PixelFont(L"Impact", 27, {.bold = true})),
      mailFont_(PixelFont(kMailFace, 12, {.charset = SHIFTJIS_CHARSET})),
      underlinedMailFont_(PixelFont(kMailFace, 12, {.underline = true, .charset = SHIFTJIS_CHARSET})),
      picture_(InformationPicture()) {
  // A fixed tool-window frame whose only button is the close box.
  createWindow(L"TF_inf", L"Infomation", WS_POPUP | WS_CAPTION | WS_SYSMENU,
               WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT, owner, kClientSize);
  CreateControls();
  CentreOver(owner);
  F_inf = this;
}

TF_inf::~TF_inf() {
  destroyWindow();
  if (F_inf == this) F_inf = nullptr;
}

void TF_inf::CreateControls() {
  // First in the keyboard order, so it has the focus when the window opens.
  addControl(L"Button1", L"BUTTON", L"OK", WS_TABSTOP | BS_PUSHBUTTON, 0, {121, 165, 65, 23},
             windowFont_.get());
  addLabel(L"Label1", L"Quadrafit", {98, 8, 152, 27}, titleFont_.get());
  addLabel(L"Label2", L"Version:1.0.0", {140, 37, 65, 13}, windowFont_.get());
  addLabel(L"Label3", WideFromUtf8(QF_RIGHTS_NOTICE).c_str(), {110, 50, 110, 13}, windowFont_.get());
  AddLink(L"Label4", L"Email : " + WideFromUtf8(QF_MAKER_EMAIL), {50, 82, 136, 12}, mailFont_.get(),
          underlinedMailFont_.get());
  AddLink(L"Label5", L"URL : " + WideFromUtf8(QF_MAKER_URL), {50, 96, 179, 13}, windowFont_.get(),
          underlinedWindowFont_.get());
  addLabel(L"Label6", L"変換可能画像ファイル：", {50, 123, 112, 13}, windowFont_.get());
  addLabel(L"Label7", L"gif  png  jpg  jpeg  bmp  tif  tiff  ico ", {50, 135, 168, 13},
           windowFont_.get());
}

void TF_inf::AddLink(std::wstring name, const std::wstring& text, Place place, HFONT plain,
                     HFONT underlined) {
  HWND link = addLabel(std::move(name), text.c_str(), place, plain, SS_NOTIFY);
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
  setLabelText(FindComponent(L"Label2"), text);
}

void TF_inf::Button1Click(HWND) { endModal(kCancelResult); }

void TF_inf::LabelClick(HWND Sender) {
  // The handler's result is not looked at: a mail program or browser that
  // cannot be started is not reported, and the window stays.
  RunHandler([this, Sender] {
    if (NameOf(Sender) == L"Label4") {
      const std::wstring target = L"mailto:" + WideFromUtf8(QF_MAKER_EMAIL);
      ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOW);
    } else {
      ShellExecuteW(handle(), L"open", WideFromUtf8(QF_MAKER_URL).c_str(), nullptr, nullptr, SW_SHOW);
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
  RECT panel = kPanel;
  HBRUSH silver = CreateSolidBrush(RGB(192, 192, 192));
  FillRect(dc, &panel, silver);
  DeleteObject(silver);
  DrawEdge(dc, &panel, BDR_SUNKENOUTER | BDR_SUNKENINNER, BF_RECT);
  picture_.draw(dc, kPictureAt.x, kPictureAt.y);
  RECT bevel = kLinksBevel;
  DrawEdge(dc, &bevel, EDGE_ETCHED, BF_RECT);
  RECT groove = kTypesGroove;
  DrawEdge(dc, &groove, EDGE_ETCHED, BF_TOP);
  EndPaint(handle(), &paint);
}

LRESULT TF_inf::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      // Esc arrives here as IDCANCEL and does nothing: no cancel button.
      HWND control = reinterpret_cast<HWND>(lParam);
      if (!control) return 0;
      const std::wstring name = NameOf(control);
      if (name == L"Button1" && HIWORD(wParam) == BN_CLICKED) Button1Click(control);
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
