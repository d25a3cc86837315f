#include "ui/win32/main.h"

#include <commctrl.h>
#include <imm.h>

#include <algorithm>
#include <string>

#include "system/send_to_shortcuts.h"
#include "system/windows/wide_text.h"
#include "ui/win32/inf.h"
#include "ui/win32/radio_group.h"
#include "ui/win32/run_handler.h"
#include "ui/win32/speed_button.h"

namespace qf {

TF_main* F_main = nullptr;

namespace {

// The client area as designed, and the outer size that creation sets.
constexpr SIZE kClientSize = {324, 322};
constexpr SIZE kOuterSize = {330, 350};

constexpr int kLitLamp = 0;
constexpr int kUnlitLamp = 1;

constexpr wchar_t kToggleHint[] =
    L"ショートカット制御ボタンです。 Onで右クリックの「送る」に表示します。";

constexpr int RowTop(int n) { return 32 + 39 * (n - 1); }

std::wstring ToggleName(int n) { return L"SpeedButton" + std::to_wstring(n); }
std::wstring HeightFieldName(int n) { return L"Edit" + std::to_wstring(2 * n - 1); }
std::wstring WidthFieldName(int n) { return L"Edit" + std::to_wstring(2 * n); }
std::wstring ColourFieldName(int n) { return L"RadioGroup" + std::to_wstring(n); }

std::vector<Picture> LampPictures() {
  std::vector<Picture> lamps;
  lamps.push_back(LitLampPicture());
  lamps.push_back(UnlitLampPicture());
  return lamps;
}

bool IsDown(HWND toggle) { return SendMessageW(toggle, BM_GETCHECK, 0, 0) == BST_CHECKED; }

bool KeyHeld(int key) { return GetKeyState(key) & 0x8000; }

void ShowDigitsOnlyBox() {
  // Without an owner the box is centred on the screen; task-modal keeps
  // the settings window from taking input meanwhile.
  MessageBoxW(nullptr, L"\r数字のみ入力できます", L"エラー", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace

TF_main::TF_main(std::filesystem::path settingsFile)
    : settingsFile_(std::move(settingsFile)),
      windowFont_(PixelFont(L"Tahoma", 11)),
      headingFont_(PixelFont(L"Tahoma", 12)),
      fieldFont_(PixelFont(L"Tahoma", 21)),
      ImageList1(LampPictures()) {
  const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // A fixed dialog frame whose title bar has no buttons at all.
  createWindow(L"TF_main", L"Quadrafit", WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN,
               WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT, nullptr, kClientSize);
  CreateControls();
  FormCreate();
}

TF_main::~TF_main() { destroyWindow(); }

void TF_main::CreateControls() {
  // Controls that take the keyboard are added in its order: the size
  // fields row by row, the close button, the information button, the
  // colour fields.
  for (int n = 1; n <= kPresetCount; ++n) {
    const int top = RowTop(n);
    HWND toggle = addControl(ToggleName(n), SpeedButtonClass(), L"", 0, 0, {17, top, 33, 33}, nullptr);
    SetSpeedButtonPicture(toggle, &ImageList1.image(kUnlitLamp));
    AddToggleHint(toggle);
    for (const auto& [name, left] : {std::pair{HeightFieldName(n), 56}, std::pair{WidthFieldName(n), 148}}) {
      HWND field = addControl(name, L"EDIT", L"0000", WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL,
                              WS_EX_CLIENTEDGE, {left, top, 65, 33}, fieldFont_.get());
      // Composed input would reach the field without passing the filter.
      ImmAssociateContextEx(field, nullptr, 0);
      subclass(field);
      fieldBackgrounds_[field] = FieldBackground::kWindow;
    }
    addLabel(L"Label" + std::to_wstring(n), L"×", {127, top, 15, 25}, fieldFont_.get());
  }
  addLabel(L"Label7", L"縦（Pixel)", {60, 12, 47, 14}, headingFont_.get());
  addLabel(L"Label8", L"横（Pixel)", {150, 12, 47, 14}, headingFont_.get());
  addLabel(L"Label9", L"ベースカラー", {219, 12, 56, 14}, headingFont_.get());
  addControl(L"BitBtn2", L"BUTTON", L"閉じる", WS_TABSTOP | BS_PUSHBUTTON, 0, {56, 266, 243, 39},
             windowFont_.get());
  addControl(L"BitBtn1", L"BUTTON", L"inf", WS_TABSTOP | BS_PUSHBUTTON, 0, {17, 266, 33, 39},
             windowFont_.get());
  for (int n = 1; n <= kPresetCount; ++n) {
    HWND colour = addControl(ColourFieldName(n), RadioGroupClass(), L"", 0, WS_EX_CONTROLPARENT,
                             {219, RowTop(n), 80, 33}, windowFont_.get());
    SetRadioGroupItems(colour, {L"白", L"黒"});
    SetRadioGroupItemIndex(colour, 0);
  }
}

void TF_main::AddToggleHint(HWND toggle) {
  if (!tooltip_) {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, handle(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  }
  TTTOOLINFOW tool = {};
  // The older size serves every version of the common controls.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = handle();
  tool.uId = reinterpret_cast<UINT_PTR>(toggle);
  tool.lpszText = const_cast<wchar_t*>(kToggleHint);
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TF_main::Show() {
  RECT outer;
  GetWindowRect(handle(), &outer);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const int left = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
  const int top = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
  SetWindowPos(handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(handle(), SW_SHOW);
  UpdateWindow(handle());
}

void TF_main::FormCreate() {
  RunHandler([this] {
    SetWindowPos(handle(), nullptr, 0, 0, kOuterSize.cx, kOuterSize.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (LoadPresets(*this, settingsFile_)) {
      for (int n = 1; n <= kPresetCount; ++n) ApplyRowState(n);
    }
  });
}

void TF_main::ApplyRowState(int n) {
  HWND toggle = FindComponent(ToggleName(n));
  DrawLamp(toggle);
  LockSizeFields(n, IsDown(toggle));
}

void TF_main::DrawLamp(HWND toggle) {
  SetSpeedButtonPicture(toggle, &ImageList1.image(IsDown(toggle) ? kLitLamp : kUnlitLamp));
}

void TF_main::LockSizeFields(int n, bool locked) {
  for (HWND field : {FindComponent(HeightFieldName(n)), FindComponent(WidthFieldName(n))}) {
    EnableWindow(field, !locked);
    SetFieldBackground(field, locked ? FieldBackground::kButtonFace : FieldBackground::kWhite);
  }
}

void TF_main::SetFieldBackground(HWND field, FieldBackground background) {
  fieldBackgrounds_[field] = background;
  InvalidateRect(field, nullptr, TRUE);
}

HBRUSH TF_main::FieldBrush(HWND control, HDC dc) const {
  const auto found = fieldBackgrounds_.find(control);
  if (found == fieldBackgrounds_.end()) return nullptr;
  switch (found->second) {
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

void TF_main::SpeedButtonClick(HWND Sender) {
  RunHandler([this, Sender] {
    const std::wstring name = NameOf(Sender);
    const int n = name.back() - L'0';
    const std::string folder = SendToFolder();
    DrawLamp(Sender);
    const bool locked = IsDown(Sender);
    const std::string height = Utf8FromWide(WindowText(FindComponent(HeightFieldName(n))));
    const std::string width = Utf8FromWide(WindowText(FindComponent(WidthFieldName(n))));
    if (locked) {
      CreateSendToShortcut(n, folder, height, width);
    } else {
      DeleteSendToShortcut(folder, height, width);
    }
    LockSizeFields(n, locked);
    EnableRadioGroup(FindComponent(ColourFieldName(n)), !locked);
  });
}

void TF_main::EditKeyPress(HWND, wchar_t& Key) {
  RunHandler([this, &Key] {
    if (SizeFieldAccepts(Key)) return;
    // A character beyond the first plane comes in two halves: one box.
    const bool secondHalf = IS_LOW_SURROGATE(Key);
    Key = 0;
    if (secondHalf) return;
    ShowDigitsOnlyBox();
    // The box had this window disabled as it went, so nothing took the
    // activation back; the field keeps the keyboard.
    SetForegroundWindow(handle());
  });
}

void TF_main::BitBtn1Click(HWND) {
  RunHandler([this] { OpenInformationWindow(handle()); });
}

void TF_main::BitBtn2Click(HWND) {
  RunHandler([this] {
    SavePresets(*this, settingsFile_);
    DestroyWindow(handle());
  });
}

bool TF_main::preTranslate(MSG& message) {
  const bool escape = message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE;
  if (escape && handle() && (message.hwnd == handle() || IsChild(handle(), message.hwnd)) &&
      !KeyHeld(VK_SHIFT) && !KeyHeld(VK_CONTROL) && !KeyHeld(VK_MENU)) {
    BitBtn2Click(FindComponent(L"BitBtn2"));
    return true;
  }
  return Form::preTranslate(message);
}

LRESULT TF_main::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: {
      HWND control = reinterpret_cast<HWND>(lParam);
      if (HIWORD(wParam) != BN_CLICKED || !control) return 0;
      const std::wstring name = NameOf(control);
      if (name.starts_with(L"SpeedButton")) SpeedButtonClick(control);
      if (name == L"BitBtn1") BitBtn1Click(control);
      if (name == L"BitBtn2") BitBtn2Click(control);
      return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (HBRUSH brush = FieldBrush(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam))) {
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

std::optional<LRESULT> TF_main::handleControlMessage(HWND control, UINT message, WPARAM wParam,
                                                     LPARAM) {
  // Only the size fields are subclassed: every character typed into one
  // passes the digit filter before the field sees it.
  if (message != WM_CHAR) return std::nullopt;
  auto key = static_cast<wchar_t>(wParam);
  EditKeyPress(control, key);
  if (key == 0) return 0;
  return std::nullopt;
}

Preset TF_main::preset(int n) const {
  Preset row;
  row.shortcutOn = IsDown(FindComponent(ToggleName(n)));
  row.heightText = Utf8FromWide(WindowText(FindComponent(HeightFieldName(n))));
  row.widthText = Utf8FromWide(WindowText(FindComponent(WidthFieldName(n))));
  row.colorIndex = RadioGroupItemIndex(FindComponent(ColourFieldName(n)));
  return row;
}

void TF_main::setPreset(int n, const Preset& preset) {
  // A plain state change: no click, no shortcut.
  SendMessageW(FindComponent(ToggleName(n)), BM_SETCHECK,
               preset.shortcutOn ? BST_CHECKED : BST_UNCHECKED, 0);
  SetWindowTextW(FindComponent(HeightFieldName(n)), WideFromUtf8(preset.heightText).c_str());
  SetWindowTextW(FindComponent(WidthFieldName(n)), WideFromUtf8(preset.widthText).c_str());
  SetRadioGroupItemIndex(FindComponent(ColourFieldName(n)), ClampColorIndex(preset.colorIndex));
}

int RunSettingsWindow() {
  TF_main window;
  F_main = &window;
  window.Show();
  MSG message = {};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!window.preTranslate(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  F_main = nullptr;
  return static_cast<int>(message.wParam);
}

}  // namespace qf
