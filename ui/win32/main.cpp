#include "ui/win32/main.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

#include "system/windows/wide_text.h"
#include "ui/dpi_scale.h"
#include "ui/settings_layout.h"
#include "ui/win32/inf.h"
#include "ui/win32/layout_font.h"
#include "ui/win32/radio_group.h"
#include "ui/win32/run_handler.h"
#include "ui/win32/screen_area.h"
#include "ui/win32/speed_button.h"

namespace qf {
namespace {

// The lamps at `dpi`, in the image list's order (kLitLamp, kUnlitLamp).
std::vector<Picture> LampPictures(int dpi) {
  const int side = ScaledToDpi(kLampSide, dpi);
  std::vector<Picture> lamps;
  lamps.push_back(LitLampPicture(side));
  lamps.push_back(UnlitLampPicture(side));
  return lamps;
}

bool KeyHeld(int key) { return GetKeyState(key) & 0x8000; }

}  // namespace

TF_main::TF_main(std::filesystem::path settingsFile)
    : presenter_(*this, std::move(settingsFile)) {
  const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  const WindowLayout& layout = SettingsWindowLayout();
  // A fixed dialog frame whose title bar has no buttons at all, around the
  // client area as designed, scaled to the display.
  createWindow(L"TF_main", WideFromUtf8(layout.caption).c_str(), WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN,
               WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT, nullptr,
               {layout.client.width, layout.client.height});
  ImageList1 = ImageList(LampPictures(dpi()));
  createControls();
  presenter_.load();
}

TF_main::~TF_main() { destroyWindow(); }

void TF_main::createControls() {
  const auto& table = SettingsWindowLayout().controls;
  controls_.assign(table.size(), nullptr);
  backgrounds_.assign(table.size(), FieldBackground::kWindow);
  lamps_.assign(table.size(), kUnlitLamp);
  hints_.reserve(table.size());
  // Controls that take the keyboard are made in its order.
  std::vector<size_t> order(table.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::ranges::stable_sort(order, {}, [&](size_t row) { return table[row].tabOrder; });
  for (size_t row : order) controls_[row] = makeControl(table[row]);
}

HWND TF_main::makeControl(const ControlLayout& layout) {
  const std::wstring name = WideFromUtf8(layout.name);
  const std::wstring text = WideFromUtf8(layout.text);
  HFONT font = fontOf(layout.font);
  switch (layout.kind) {
    case ControlKind::kLabel:
      return addLabel(name, text.c_str(), layout.place, font);
    case ControlKind::kSizeField: {
      HWND field = addControl(name, L"EDIT", text.c_str(), WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL,
                              WS_EX_CLIENTEDGE, layout.place, font);
      // Composed input would reach the field without passing the filter.
      ImmAssociateContextEx(field, nullptr, 0);
      subclass(field);
      return field;
    }
    case ControlKind::kLampToggle: {
      HWND toggle = addControl(name, SpeedButtonClass(), L"", 0, 0, layout.place, nullptr);
      SetSpeedButtonPicture(toggle, &ImageList1.image(kUnlitLamp));
      addToggleHint(toggle, layout.hint);
      return toggle;
    }
    case ControlKind::kColourChoice: {
      HWND choice = addControl(name, RadioGroupClass(), L"", 0, WS_EX_CONTROLPARENT,
                               layout.place, font);
      std::vector<std::wstring> items;
      for (std::string_view item : layout.items) items.push_back(WideFromUtf8(item));
      SetRadioGroupItems(choice, items);
      SetRadioGroupItemIndex(choice, 0);
      return choice;
    }
    case ControlKind::kButton:
      return addControl(name, L"BUTTON", text.c_str(), WS_TABSTOP | BS_PUSHBUTTON, 0,
                        layout.place, font);
    case ControlKind::kLink:
    case ControlKind::kPicturePanel:
    case ControlKind::kBevel:
    case ControlKind::kRaisedPanel:
    case ControlKind::kProgressBar:
      break;
  }
  throw std::logic_error("no such control in the settings window: " + std::string(layout.name));
}

HFONT TF_main::fontOf(const ControlFont& font) {
  auto& made = fonts_[{font.face, font.pixels}];
  if (!made) made = LayoutFont(font, dpi());
  return made.get();
}

void TF_main::dpiChanged() {
  // The old fonts and lamps stay until every control has the new ones.
  const auto oldFonts = std::move(fonts_);
  fonts_.clear();
  ImageList lamps(LampPictures(dpi()));
  std::swap(ImageList1, lamps);
  const auto& table = SettingsWindowLayout().controls;
  for (size_t row = 0; row < table.size(); ++row) {
    SendMessageW(controls_[row], WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(table[row].font)), TRUE);
    if (table[row].kind == ControlKind::kLampToggle) {
      SetSpeedButtonPicture(controls_[row], &ImageList1.image(lamps_[row]));
    }
  }
}

void TF_main::addToggleHint(HWND toggle, std::string_view hint) {
  if (!tooltip_) {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, handle(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  }
  hints_.push_back(WideFromUtf8(hint));
  TTTOOLINFOW tool = {};
  // The older size serves every version of the common controls.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = handle();
  tool.uId = reinterpret_cast<UINT_PTR>(toggle);
  tool.lpszText = hints_.back().data();
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

int TF_main::rowOf(HWND control) const {
  const auto found = std::ranges::find(controls_, control);
  return found == controls_.end() || !control ? -1 : static_cast<int>(found - controls_.begin());
}

void TF_main::Show() {
  RECT outer;
  GetWindowRect(handle(), &outer);
  // Centred on the primary screen, kept inside its top-left edge.
  const ScreenArea screen = PrimaryScreenArea();
  const ScreenArea own = AreaOf(outer);
  const ScreenPoint at = CentredOnScreen({own.width, own.height}, screen, screen);
  SetWindowPos(handle(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(handle(), SW_SHOW);
  UpdateWindow(handle());
}

HBRUSH TF_main::fieldBrush(HWND control, HDC dc) const {
  const int row = rowOf(control);
  if (row < 0 || SettingsWindowLayout().controls[row].kind != ControlKind::kSizeField) {
    return nullptr;
  }
  switch (backgrounds_[row]) {
    case FieldBackground::kWindow:
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return GetSysColorBrush(COLOR_WINDOW);
    case FieldBackground::kWhite:
      SetBkColor(dc, RGB(255, 255, 255));
      return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    case FieldBackground::kButtonFace:
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return GetSysColorBrush(COLOR_BTNFACE);
  }
  return nullptr;
}

bool TF_main::preTranslate(MSG& message) {
  // With no control holding the keyboard, the window gets its keys as
  // system keys.
  const bool escape = (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
                      message.wParam == VK_ESCAPE;
  if (escape && handle() && (message.hwnd == handle() || IsChild(handle(), message.hwnd)) &&
      presenter_.escapePressed(KeyHeld(VK_SHIFT) || KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU))) {
    return true;
  }
  return Form::preTranslate(message);
}

LRESULT TF_main::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      if (HIWORD(wParam) != BN_CLICKED) return 0;
      const int row = rowOf(reinterpret_cast<HWND>(lParam));
      if (row < 0) return 0;
      if (SettingsWindowLayout().controls[row].kind == ControlKind::kLampToggle) {
        presenter_.toggleClicked(row);
      } else if (row == kInformationButton) {
        presenter_.informationClicked();
      } else if (row == kCloseButton) {
        presenter_.closeClicked();
      }
      return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (HBRUSH brush = fieldBrush(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam))) {
        return reinterpret_cast<LRESULT>(brush);
      }
      break;
    case WM_DESTROY:
      // Closing the main window ends the program.
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return Form::handleMessage(message, wParam, lParam);
}

std::optional<LRESULT> TF_main::handleControlMessage(HWND, UINT message, WPARAM wParam, LPARAM) {
  // Only the size fields are subclassed: every character typed into one
  // passes the digit filter before the field sees it.
  if (message != WM_CHAR) return std::nullopt;
  if (presenter_.characterTyped(static_cast<char16_t>(wParam))) return std::nullopt;
  return 0;
}

std::string TF_main::text(int field) const { return Utf8FromWide(WindowText(controls_.at(field))); }

void TF_main::setText(int field, const std::string& text) {
  SetWindowTextW(controls_.at(field), WideFromUtf8(text).c_str());
}

bool TF_main::isDown(int toggle) const {
  return SendMessageW(controls_.at(toggle), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TF_main::setDown(int toggle, bool down) {
  // A plain state change: no click.
  SendMessageW(controls_.at(toggle), BM_SETCHECK, down ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TF_main::showLamp(int toggle, int lamp) {
  SetSpeedButtonPicture(controls_.at(toggle), &ImageList1.image(lamp));
  lamps_.at(toggle) = lamp;
}

int TF_main::itemIndex(int choice) const { return RadioGroupItemIndex(controls_.at(choice)); }

void TF_main::setItemIndex(int choice, int index) {
  SetRadioGroupItemIndex(controls_.at(choice), index);
}

void TF_main::enableControl(int control, bool enabled) {
  if (!enabled) handOnFocus(controls_.at(control));
  if (SettingsWindowLayout().controls[control].kind == ControlKind::kColourChoice) {
    EnableRadioGroup(controls_.at(control), enabled);
  } else {
    EnableWindow(controls_.at(control), enabled);
  }
}

void TF_main::setFieldLocked(int field, bool locked) {
  backgrounds_.at(field) = locked ? FieldBackground::kButtonFace : FieldBackground::kWhite;
  InvalidateRect(controls_.at(field), nullptr, TRUE);
}

void TF_main::showErrorBox(std::string_view title, std::string_view text) {
  // Without an owner the box is centred on the screen; task-modal keeps
  // the settings window from taking input meanwhile.
  MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(title).c_str(),
              MB_OK | MB_ICONERROR | MB_TASKMODAL);
  // The box had this window disabled as it went, so nothing took the
  // activation back; the field keeps the keyboard.
  SetForegroundWindow(handle());
}

void TF_main::openInformationWindow() { OpenInformationWindow(handle()); }

void TF_main::closeWindow() { DestroyWindow(handle()); }

void TF_main::reportError(std::exception_ptr error) { ReportApplicationError(error); }

int RunSettingsWindow() {
  TF_main window;
  window.Show();
  MSG message = {};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!window.preTranslate(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return static_cast<int>(message.wParam);
}

}  // namespace qf
