#include "ui/win32/inf.h"

#include <shellapi.h>

#include <algorithm>

#include "system/program_file.h"
#include "system/windows/wide_text.h"
#include "ui/information_layout.h"
#include "ui/win32/dpi.h"
#include "ui/win32/layout_font.h"
#include "ui/win32/run_handler.h"
#include "ui/win32/screen_area.h"

namespace qf {
namespace {

const ControlLayout& Row(int row) { return InformationWindowLayout().controls[row]; }

std::optional<DialogKey> DialogKeyOf(WPARAM key) {
  switch (key) {
    case VK_ESCAPE:
      return DialogKey::kEscape;
    case VK_RETURN:
      return DialogKey::kEnter;
    case VK_SPACE:
      return DialogKey::kSpace;
    default:
      return std::nullopt;
  }
}

}  // namespace

TF_inf::TF_inf(HWND owner) : presenter_(*this) {
  const WindowLayout& layout = InformationWindowLayout();
  // A fixed tool-window frame whose only button is the close box.
  createWindow(L"TF_inf", WideFromUtf8(layout.caption).c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU,
               WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT, owner,
               {layout.client.width, layout.client.height});
  makeFontsAndPicture();
  createControls();
  centreOver(owner);
}

void TF_inf::makeFontsAndPicture() {
  windowFont_ = LayoutFont(InformationWindowLayout().font, dpi());
  underlinedWindowFont_ = LayoutFont(Row(kWebLink).font, dpi(), true);
  titleFont_ = LayoutFont(Row(kTitleLabel).font, dpi());
  mailFont_ = LayoutFont(Row(kMailLink).font, dpi());
  underlinedMailFont_ = LayoutFont(Row(kMailLink).font, dpi(), true);
  picture_ = InformationPicture(scaled(Row(kPicturePanel).place.width - 2 * kPicturePanelFrame));
}

void TF_inf::dpiChanged() {
  // The controls let go of the old fonts before they go.
  const UniqueFont oldFonts[] = {std::move(windowFont_), std::move(underlinedWindowFont_),
                                 std::move(titleFont_), std::move(mailFont_),
                                 std::move(underlinedMailFont_)};
  makeFontsAndPicture();
  links_[kMailLink] = {mailFont_.get(), underlinedMailFont_.get(), links_[kMailLink].lit};
  links_[kWebLink] = {windowFont_.get(), underlinedWindowFont_.get(), links_[kWebLink].lit};
  for (size_t row = 0; row < controls_.size(); ++row) {
    if (!controls_[row]) continue;
    HFONT font = static_cast<int>(row) == kTitleLabel ? titleFont_.get() : windowFont_.get();
    if (links_[row].plain) font = links_[row].lit ? links_[row].underlined : links_[row].plain;
    SendMessageW(controls_[row], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
}

TF_inf::~TF_inf() { destroyWindow(); }

void TF_inf::createControls() {
  controls_.assign(InformationWindowLayout().controls.size(), nullptr);
  links_.assign(controls_.size(), {});
  // First in the keyboard order, so it has the focus when the window opens.
  controls_[kOkButton] =
      addControl(WideFromUtf8(Row(kOkButton).name), L"BUTTON",
                 WideFromUtf8(Row(kOkButton).text).c_str(), WS_TABSTOP | BS_PUSHBUTTON, 0,
                 Row(kOkButton).place, windowFont_.get());
  addRowLabel(kTitleLabel, titleFont_.get());
  addRowLabel(kVersionLabel, windowFont_.get());
  addRowLabel(kRightsLabel, windowFont_.get());
  addLink(kMailLink, mailFont_.get(), underlinedMailFont_.get());
  addLink(kWebLink, windowFont_.get(), underlinedWindowFont_.get());
  addRowLabel(kTypesHeading, windowFont_.get());
  addRowLabel(kTypesLabel, windowFont_.get());
}

HWND TF_inf::addRowLabel(int row, HFONT font, DWORD style) {
  controls_[row] = addLabel(WideFromUtf8(Row(row).name), WideFromUtf8(Row(row).text).c_str(),
                            Row(row).place, font, style);
  return controls_[row];
}

void TF_inf::addLink(int row, HFONT plain, HFONT underlined) {
  subclass(addRowLabel(row, plain, SS_NOTIFY));
  links_[row] = {plain, underlined};
}

void TF_inf::centreOver(HWND owner) {
  RECT over = {};
  if (owner) GetWindowRect(owner, &over);
  RECT own;
  GetWindowRect(handle(), &own);
  const ScreenArea ownArea = AreaOf(own);
  const ScreenPoint at = CentredIn({ownArea.width, ownArea.height}, owner ? AreaOf(over) : PrimaryScreenArea());
  SetWindowPos(handle(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TF_inf::rowOf(HWND control) const {
  const auto found = std::ranges::find(controls_, control);
  return found == controls_.end() || !control ? -1 : static_cast<int>(found - controls_.begin());
}

bool TF_inf::preTranslate(MSG& message) {
  if (message.message == WM_KEYDOWN && handle() &&
      (message.hwnd == handle() || IsChild(handle(), message.hwnd))) {
    const auto key = DialogKeyOf(message.wParam);
    if (key && presenter_.keyPressed(*key, rowOf(GetFocus()))) return true;
  }
  return Form::preTranslate(message);
}

void TF_inf::paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(handle(), &paint);
  const RECT panel = scaledRect(Row(kPicturePanel).place);
  HBRUSH silver = CreateSolidBrush(RGB(192, 192, 192));
  FillRect(dc, &panel, silver);
  DeleteObject(silver);
  DrawBevel(dc, panel, BDR_SUNKENOUTER | BDR_SUNKENINNER, BF_RECT, dpi());
  picture_.draw(dc, panel.left + scaled(kPicturePanelFrame), panel.top + scaled(kPicturePanelFrame));
  DrawBevel(dc, scaledRect(Row(kLinksBevel).place), EDGE_ETCHED, BF_RECT, dpi());
  DrawBevel(dc, scaledRect(Row(kTypesGroove).place), EDGE_ETCHED, BF_TOP, dpi());
  EndPaint(handle(), &paint);
}

LRESULT TF_inf::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      // Esc arrives here as IDCANCEL only when no control holds the
      // keyboard, and does nothing: no cancel button.
      const int row = rowOf(reinterpret_cast<HWND>(lParam));
      if (row == kOkButton && HIWORD(wParam) == BN_CLICKED) presenter_.okClicked();
      if ((row == kMailLink || row == kWebLink) && HIWORD(wParam) == STN_CLICKED) {
        presenter_.linkClicked(row);
      }
      return 0;
    }
    case WM_CLOSE:
      presenter_.closeBoxClicked();
      return 0;
    case WM_CTLCOLORSTATIC: {
      const int row = rowOf(reinterpret_cast<HWND>(lParam));
      if (row != kMailLink && row != kWebLink) break;
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, links_[row].lit ? RGB(0, 0, 255) : GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_PAINT:
      paint();
      return 0;
    default:
      break;
  }
  return Form::handleMessage(message, wParam, lParam);
}

std::optional<LRESULT> TF_inf::handleControlMessage(HWND control, UINT message, WPARAM,
                                                    LPARAM) {
  // Only the two links are subclassed: they light up while hovered.
  const int row = rowOf(control);
  if (message == WM_MOUSEMOVE && !links_.at(row).lit) {
    TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, control, 0};
    TrackMouseEvent(&track);
    presenter_.linkEntered(row);
  } else if (message == WM_MOUSELEAVE) {
    presenter_.linkLeft(row);
  }
  return std::nullopt;
}

void TF_inf::setVersionText(const std::u16string& text) {
  setLabelText(controls_[kVersionLabel], std::wstring(text.begin(), text.end()));
}

void TF_inf::showLinkLit(int link, bool lit) {
  LinkLook& look = links_.at(link);
  look.lit = lit;
  SendMessageW(controls_[link], WM_SETFONT,
               reinterpret_cast<WPARAM>(lit ? look.underlined : look.plain), TRUE);
}

void TF_inf::openLink(std::string_view target, bool fromWindow) {
  // The handler's result is not looked at: a mail program or browser that
  // cannot be started is not reported, and the window stays.
  RunHandler([&] {
    ShellExecuteW(fromWindow ? handle() : nullptr, L"open", WideFromUtf8(target).c_str(), nullptr,
                  nullptr, SW_SHOW);
  });
}

void TF_inf::endShowing(int result) { endModal(result); }

void OpenInformationWindow(HWND owner) { OpenInformationWindow(owner, ProgramFilePath()); }

void OpenInformationWindow(HWND owner, const std::filesystem::path& programFile) {
  TF_inf window(owner);
  // Released when this returns, with or without showing.
  if (window.presenter().open(programFile)) window.ShowModal();
}

}  // namespace qf
