#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "system/send_to_shortcuts.h"
#include "system/windows/wide_text.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/win32/control_probe.h"
#include "tests/ui/win32/modal_windows.h"
#include "ui/win32/main.h"
#include "ui/settings_layout.h"
#include "ui/win32/radio_group.h"

namespace qf {
namespace {

using test::FontOf;
using test::ModalWindows;
using test::PlaceIn;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

bool IsDown(HWND toggle) { return SendMessageW(toggle, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Settings-file text as the program writes it: lines ending in CR LF.
std::string SettingsText(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

class SettingsWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Closing a settings window asks the thread to end; that is not for
    // the next test to see.
    MSG quit;
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }

  std::filesystem::path settingsFile() const { return dir_ / "QF.ini"; }

  TempDir dir_;
};

TEST_F(SettingsWindowTest, WindowAndControlsSitWhereDesigned) {
  TF_main window(settingsFile());
  const WindowLayout& layout = SettingsWindowLayout();
  // The client area as designed; the system's frame goes around it.
  RECT client;
  GetClientRect(window.handle(), &client);
  EXPECT_EQ(client.right, layout.client.width);
  EXPECT_EQ(client.bottom, layout.client.height);
  const LONG style = GetWindowLongW(window.handle(), GWL_STYLE);
  EXPECT_TRUE((style & WS_CAPTION) == WS_CAPTION);
  EXPECT_FALSE(style & (WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_EQ(WindowText(window.handle()), WideFromUtf8(layout.caption));

  for (const ControlLayout& control : layout.controls) {
    const RECT place = PlaceIn(window.FindComponent(WideFromUtf8(control.name)), window.handle());
    const ControlPlace& designed = control.place;
    EXPECT_EQ(place.left, designed.left) << control.name;
    EXPECT_EQ(place.top, designed.top) << control.name;
    // Labels grow to the right and down with their text, never shrink.
    if (control.kind == ControlKind::kLabel) {
      EXPECT_GE(place.right - place.left, designed.width) << control.name;
      EXPECT_GE(place.bottom - place.top, designed.height) << control.name;
    } else {
      EXPECT_EQ(place.right - place.left, designed.width) << control.name;
      EXPECT_EQ(place.bottom - place.top, designed.height) << control.name;
    }
  }
}

TEST_F(SettingsWindowTest, TextsAndFontsAsTheTableSays) {
  TF_main window(settingsFile());
  for (const ControlLayout& control : SettingsWindowLayout().controls) {
    // Toggles show a picture, colour choices their items.
    if (control.kind == ControlKind::kLampToggle || control.kind == ControlKind::kColourChoice) {
      continue;
    }
    SCOPED_TRACE(std::string(control.name));
    HWND made = window.FindComponent(WideFromUtf8(control.name));
    EXPECT_EQ(WindowText(made), WideFromUtf8(control.text));
    const LOGFONTW font = FontOf(made);
    EXPECT_EQ(font.lfFaceName, WideFromUtf8(control.font.face));
    EXPECT_EQ(font.lfHeight, -control.font.pixels);
  }
  const ControlLayout& colourRow = SettingsWindowLayout().controls[PresetControlsOf(1).colour];
  HWND colour = window.FindComponent(L"RadioGroup1");
  EXPECT_EQ(WindowText(RadioGroupItem(colour, 0)), WideFromUtf8(colourRow.items[0]));
  EXPECT_EQ(WindowText(RadioGroupItem(colour, 1)), WideFromUtf8(colourRow.items[1]));
  EXPECT_EQ(RadioGroupItem(colour, 2), nullptr);
  EXPECT_EQ(GetWindowLongW(window.FindComponent(L"Edit1"), GWL_STYLE) & ES_CENTER, ES_CENTER);
}

TEST_F(SettingsWindowTest, TabWalksFieldsThenCloseInfoThenColours) {
  TF_main window(settingsFile());
  // The table's keyboard order, which its own test pins; a colour choice
  // is reached at its first item.
  std::vector<HWND> expected(20);
  for (const ControlLayout& control : SettingsWindowLayout().controls) {
    if (control.tabOrder < 0) continue;
    HWND made = window.FindComponent(WideFromUtf8(control.name));
    expected.at(control.tabOrder) =
        control.kind == ControlKind::kColourChoice ? RadioGroupItem(made, 0) : made;
  }
  HWND at = GetNextDlgTabItem(window.handle(), nullptr, FALSE);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(at, expected[i]) << "stop " << i;
    at = GetNextDlgTabItem(window.handle(), at, FALSE);
  }
  EXPECT_EQ(at, expected.front()) << "back to the start";
}

TEST_F(SettingsWindowTest, FirstStartShowsRowsAsDesignedAndWritesStub) {
  TF_main window(settingsFile());
  for (int n = 1; n <= 6; ++n) {
    const Preset row = window.presets().preset(n);
    EXPECT_FALSE(row.shortcutOn);
    EXPECT_EQ(row.heightText, "0000");
    EXPECT_EQ(row.widthText, "0000");
    EXPECT_EQ(row.colorIndex, 0);
    EXPECT_TRUE(IsWindowEnabled(window.FindComponent(L"Edit" + std::to_wstring(2 * n))));
  }
  EXPECT_EQ(ReadBytes(settingsFile()), "Quadrafit\r\nSet up Files\r\n");
}

TEST_F(SettingsWindowTest, LoadedRowsTakeTheirStoredState) {
  WriteBytes(settingsFile(), SettingsText({"[1]", "Power=1", "H=0600", "W=800", "Color=5",
                                           "[2]", "Power=0", "H=480", "W=640", "Color=-3"}));
  TF_main window(settingsFile());
  const Preset on = window.presets().preset(1);
  EXPECT_TRUE(on.shortcutOn);
  EXPECT_EQ(on.heightText, "0600");
  EXPECT_EQ(on.colorIndex, 1);
  // Locked size fields; the colour stays free until the toggle is clicked.
  EXPECT_FALSE(IsWindowEnabled(window.FindComponent(L"Edit1")));
  EXPECT_FALSE(IsWindowEnabled(window.FindComponent(L"Edit2")));
  EXPECT_TRUE(IsWindowEnabled(window.FindComponent(L"RadioGroup1")));
  EXPECT_EQ(window.presets().preset(2).colorIndex, -1);
  // A preset without keys: off, "000", black.
  const Preset missing = window.presets().preset(3);
  EXPECT_FALSE(missing.shortcutOn);
  EXPECT_EQ(missing.heightText, "000");
  EXPECT_EQ(missing.colorIndex, 1);
  EXPECT_TRUE(IsWindowEnabled(window.FindComponent(L"Edit5")));
}

TEST_F(SettingsWindowTest, ToggleWritesShortcutAndLocksItsOwnRowOnly) {
  WriteBytes(settingsFile(), SettingsText({"[4]", "Power=0", "H=417", "W=913", "Color=0"}));
  const std::filesystem::path shortcut =
      std::filesystem::path(SendToFolder()) / "Quadrafit-417-913.lnk";
  std::filesystem::remove(shortcut);
  TF_main window(settingsFile());
  HWND toggle = window.FindComponent(L"SpeedButton4");

  SendMessageW(toggle, BM_CLICK, 0, 0);
  EXPECT_TRUE(IsDown(toggle));
  EXPECT_TRUE(std::filesystem::exists(shortcut));
  for (const wchar_t* name : {L"Edit7", L"Edit8", L"RadioGroup4"}) {
    EXPECT_FALSE(IsWindowEnabled(window.FindComponent(name)));
  }
  for (const wchar_t* name : {L"Edit5", L"Edit6", L"Edit9", L"RadioGroup3", L"RadioGroup5"}) {
    EXPECT_TRUE(IsWindowEnabled(window.FindComponent(name)));
  }

  SendMessageW(toggle, BM_CLICK, 0, 0);
  EXPECT_FALSE(IsDown(toggle));
  EXPECT_FALSE(std::filesystem::exists(shortcut));
  for (const wchar_t* name : {L"Edit7", L"Edit8", L"RadioGroup4"}) {
    EXPECT_TRUE(IsWindowEnabled(window.FindComponent(name)));
  }
}

TEST_F(SettingsWindowTest, DigitFilterLetsOnlyDigitsAndEditingKeysThrough) {
  struct Case {
    wchar_t typed;
    bool passes;
  };
  const Case cases[] = {
      {L'7', true},   {8, true},       {13, true},  {L'0', true},
      {L'a', false},  {L'７', false},  {L' ', false}, {22, false},  // Ctrl+V
  };
  TF_main window(settingsFile());
  HWND field = window.FindComponent(L"Edit3");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.typed));
    SetWindowTextW(field, L"12");
    SendMessageW(field, EM_SETSEL, 2, 2);
    ModalWindows boxes;
    SendMessageW(field, WM_CHAR, c.typed, 0);
    EXPECT_EQ(boxes.seen().empty(), c.passes);
    if (!c.passes) {
      EXPECT_EQ(WindowText(field), L"12");
      ASSERT_EQ(boxes.seen().size(), 1u);
      EXPECT_EQ(boxes.seen()[0].title, L"エラー");
      EXPECT_NE(boxes.seen()[0].text.find(L"\r数字のみ入力できます"), std::wstring::npos);
      EXPECT_TRUE(boxes.seen()[0].errorIcon);
      EXPECT_EQ(boxes.seen()[0].buttons, std::vector<std::wstring>{L"OK"});
    }
  }
  SetWindowTextW(field, L"12");
  SendMessageW(field, EM_SETSEL, 2, 2);
  SendMessageW(field, WM_CHAR, L'7', 0);
  EXPECT_EQ(WindowText(field), L"127");
}

TEST_F(SettingsWindowTest, EscSavesTheRowsAndEndsTheProgram) {
  struct Case {
    const char* what;
    UINT message;
    const wchar_t* control;  // the key's window; none for the settings window
  };
  const Case cases[] = {
      {"typed into a size field", WM_KEYDOWN, L"Edit1"},
      // With no control holding the keyboard, the window gets system keys.
      {"with no control focused", WM_SYSKEYDOWN, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TF_main window(settingsFile());
    SetWindowTextW(window.FindComponent(L"Edit1"), L"0600");
    SetRadioGroupItemIndex(window.FindComponent(L"RadioGroup2"), -1);
    MSG escape = {};
    escape.hwnd = c.control ? window.FindComponent(c.control) : window.handle();
    escape.message = c.message;
    escape.wParam = VK_ESCAPE;
    EXPECT_TRUE(window.preTranslate(escape));

    EXPECT_EQ(window.handle(), nullptr);
    MSG quit;
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    const std::string saved = ReadBytes(settingsFile());
    size_t keys = 0;
    for (const char* key : {"\nPower=", "\nH=", "\nW=", "\nColor="}) {
      for (size_t at = saved.find(key); at != std::string::npos; at = saved.find(key, at + 1)) ++keys;
    }
    EXPECT_EQ(keys, 24u);
    EXPECT_NE(saved.find("[1]\r\nPower=0\r\nH=0600\r\nW=0000\r\nColor=0\r\n"), std::string::npos);
    EXPECT_NE(saved.find("[2]\r\nPower=0\r\nH=0000\r\nW=0000\r\nColor=-1\r\n"), std::string::npos);
    std::filesystem::remove(settingsFile());
  }
}

TEST_F(SettingsWindowTest, LockingTheFocusedFieldHandsTheKeyboardOnInKeyboardOrder) {
  WriteBytes(settingsFile(), SettingsText({"[6]", "Power=0", "H=431", "W=977", "Color=0"}));
  const std::filesystem::path shortcut =
      std::filesystem::path(SendToFolder()) / "Quadrafit-431-977.lnk";
  TF_main window(settingsFile());
  window.Show();
  SetForegroundWindow(window.handle());
  HWND toggle = window.FindComponent(L"SpeedButton6");
  SetFocus(window.FindComponent(L"Edit11"));
  ASSERT_EQ(GetFocus(), window.FindComponent(L"Edit11"));

  SendMessageW(toggle, BM_CLICK, 0, 0);
  // Past the row's own locked width field, to the close button.
  EXPECT_EQ(GetFocus(), window.FindComponent(L"BitBtn2"));
  SendMessageW(toggle, BM_CLICK, 0, 0);
  EXPECT_FALSE(std::filesystem::exists(shortcut));
}

TEST_F(SettingsWindowTest, FailedSaveShowsTheErrorBoxAndKeepsTheWindow) {
  TF_main window(settingsFile());
  SetFileAttributesW(settingsFile().c_str(), FILE_ATTRIBUTE_READONLY);
  bool windowTookInput = true;
  ModalWindows boxes([&](HWND box) {
    windowTookInput = IsWindowEnabled(window.handle());
    ModalWindows::Close(box);
  });
  HWND close = window.FindComponent(L"BitBtn2");
  SendMessageW(window.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(close), BN_CLICKED),
               reinterpret_cast<LPARAM>(close));
  SetFileAttributesW(settingsFile().c_str(), FILE_ATTRIBUTE_NORMAL);

  EXPECT_NE(window.handle(), nullptr);
  EXPECT_FALSE(windowTookInput) << "the settings window stays usable behind the box";
  EXPECT_TRUE(IsWindowEnabled(window.handle()));
  ASSERT_EQ(boxes.seen().size(), 1u);
  EXPECT_EQ(boxes.seen()[0].title, L"Quadrafit");
  EXPECT_NE(boxes.seen()[0].text.find(L"に書き込めません."), std::wstring::npos);
  EXPECT_TRUE(boxes.seen()[0].errorIcon);
}

}  // namespace
}  // namespace qf
