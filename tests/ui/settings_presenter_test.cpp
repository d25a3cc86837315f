#include "ui/settings_presenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/app_error.h"
#include "tests/support/temp_dir.h"
#include "ui/settings_layout.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

// The settings window without a toolkit: each control's state by its row
// in the layout table, and what the window was asked to show.
class FakeSettingsView final : public SettingsView {
 public:
  struct Control {
    std::string text;
    bool down = false;
    int lamp = kUnlitLamp;
    int itemIndex = 0;
    bool enabled = true;
    bool locked = false;
  };

  FakeSettingsView() {
    for (const ControlLayout& layout : SettingsWindowLayout().controls) {
      controls.push_back({.text = std::string(layout.text)});
    }
  }

  std::string text(int field) const override { return controls.at(field).text; }
  void setText(int field, const std::string& text) override { controls.at(field).text = text; }
  bool isDown(int toggle) const override { return controls.at(toggle).down; }
  void setDown(int toggle, bool down) override { controls.at(toggle).down = down; }
  void showLamp(int toggle, int lamp) override { controls.at(toggle).lamp = lamp; }
  int itemIndex(int choice) const override { return controls.at(choice).itemIndex; }
  void setItemIndex(int choice, int index) override { controls.at(choice).itemIndex = index; }
  void enableControl(int control, bool enabled) override { controls.at(control).enabled = enabled; }
  void setFieldLocked(int field, bool locked) override { controls.at(field).locked = locked; }
  void showErrorBox(std::string_view title, std::string_view text) override {
    boxes.push_back(std::string(title) + "|" + std::string(text));
  }
  void openInformationWindow() override { ++informationWindows; }
  void closeWindow() override { closed = true; }
  void reportError(std::exception_ptr error) override {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      errors.push_back(e.what());
    }
  }

  std::vector<Control> controls;
  std::vector<std::string> boxes;
  std::vector<std::string> errors;
  int informationWindows = 0;
  bool closed = false;
};

class FakeSendToMenu final : public SendToMenu {
 public:
  void add(int presetNumber, const std::string& height, const std::string& width) override {
    calls.push_back("add " + std::to_string(presetNumber) + " " + height + "-" + width);
  }
  void remove(const std::string& height, const std::string& width) override {
    calls.push_back("remove " + height + "-" + width);
  }
  std::vector<std::string> calls;
};

// Everything the user sees of one preset row.
struct RowLook {
  bool down = false;
  std::string height = "0000";
  std::string width = "0000";
  bool sizeFieldsEnabled = true;
  int colourIndex = 0;
  bool colourEnabled = true;
  bool operator==(const RowLook&) const = default;
};

void PrintTo(const RowLook& row, std::ostream* out) {
  *out << "{down " << row.down << ", " << row.height << " x " << row.width << ", fields "
       << (row.sizeFieldsEnabled ? "on" : "off") << ", colour " << row.colourIndex
       << (row.colourEnabled ? " on" : " off") << "}";
}

const std::string kDigitsOnlyBox = "エラー|\r数字のみ入力できます";

class SettingsPresenterTest : public ::testing::Test {
 protected:
  fs::path ini() const { return dir_ / "QF.ini"; }

  RowLook LookOf(int n) const {
    const PresetControls row = PresetControlsOf(n);
    const auto& c = view_.controls;
    // The lamp and the fields' colour agree with the toggle in every state.
    EXPECT_EQ(c[row.toggle].lamp, c[row.toggle].down ? kLitLamp : kUnlitLamp) << "row " << n;
    EXPECT_EQ(c[row.height].enabled, c[row.width].enabled) << "row " << n;
    EXPECT_EQ(c[row.height].locked, !c[row.height].enabled) << "row " << n;
    EXPECT_EQ(c[row.width].locked, !c[row.width].enabled) << "row " << n;
    return {c[row.toggle].down,      c[row.height].text,      c[row.width].text,
            c[row.height].enabled,   c[row.colour].itemIndex, c[row.colour].enabled};
  }

  test::TempDir dir_;
  FakeSettingsView view_;
  FakeSendToMenu menu_;
  SettingsPresenter presenter_{view_, ini(), menu_};
};

TEST_F(SettingsPresenterTest, FirstStartKeepsTheDesignedRowsAndWritesTheStub) {
  EXPECT_TRUE(presenter_.load());
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(LookOf(n), RowLook{}) << "row " << n;
  EXPECT_EQ(test::ReadBytes(ini()), "Quadrafit\r\nSet up Files\r\n");
  EXPECT_TRUE(view_.errors.empty());
}

TEST_F(SettingsPresenterTest, LoadedRowsTakeTheirStoredStateAndALitLampLocksItsSizes) {
  test::WriteBytes(ini(),
                   "[1]\r\nPower=0\r\nH=0600\r\nW=800\r\nColor=0\r\n"
                   "[2]\r\nPower=1\r\nH=1080\r\nW=1920\r\nColor=1\r\n"
                   "[4]\r\nColor=-3\r\n");
  EXPECT_TRUE(presenter_.load());
  EXPECT_EQ(LookOf(1), (RowLook{.height = "0600", .width = "800"}));
  // Locked at start-up: size fields only, the colour stays free.
  EXPECT_EQ(LookOf(2), (RowLook{.down = true, .height = "1080", .width = "1920",
                                .sizeFieldsEnabled = false, .colourIndex = 1}));
  EXPECT_EQ(LookOf(4), (RowLook{.height = "000", .width = "000", .colourIndex = -1}));
  EXPECT_EQ(LookOf(3), (RowLook{.height = "000", .width = "000", .colourIndex = 1}));
  // Loading a preset that is on is no click.
  EXPECT_TRUE(menu_.calls.empty());
}

TEST_F(SettingsPresenterTest, FailedFirstRunStubIsReportedAndTheRowsStayAsDesigned) {
  fs::create_directory(ini());  // nothing can replace a folder with a file
  EXPECT_FALSE(presenter_.load());
  ASSERT_EQ(view_.errors.size(), 1u);
  EXPECT_NE(view_.errors[0].find("QF.ini"), std::string::npos) << view_.errors[0];
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(LookOf(n), RowLook{}) << "row " << n;
}

TEST_F(SettingsPresenterTest, LampOnAddsTheEntryAndLocksItsRowOnlyAndOffUndoesBoth) {
  presenter_.load();
  const PresetControls row = PresetControlsOf(4);
  view_.controls[row.height].text = "417";
  view_.controls[row.width].text = "913";

  view_.controls[row.toggle].down = true;  // the click flips the toggle first
  presenter_.toggleClicked(row.toggle);
  EXPECT_EQ(menu_.calls, std::vector<std::string>{"add 4 417-913"});
  EXPECT_EQ(LookOf(4), (RowLook{.down = true, .height = "417", .width = "913",
                                .sizeFieldsEnabled = false, .colourEnabled = false}));
  for (int n : {1, 2, 3, 5, 6}) EXPECT_EQ(LookOf(n), RowLook{}) << "row " << n;

  view_.controls[row.toggle].down = false;
  presenter_.toggleClicked(row.toggle);
  EXPECT_EQ(menu_.calls, (std::vector<std::string>{"add 4 417-913", "remove 417-913"}));
  EXPECT_EQ(LookOf(4), (RowLook{.height = "417", .width = "913"}));
  EXPECT_TRUE(view_.boxes.empty());
}

TEST_F(SettingsPresenterTest, SizeFieldTakesDigitsAndEditingKeysOnlyWithOneBoxPerRefusal) {
  struct Case {
    const char* what;
    std::u16string typed;  // the UTF-16 units one key press types
    bool taken;
    int boxes;
  };
  const Case cases[] = {
      {"digit 7", u"7", true, 0},
      {"digit 0", u"0", true, 0},
      {"Backspace", u"\b", true, 0},
      {"Enter", u"\r", true, 0},
      {"Esc", u"\x1b", true, 0},
      {"letter a", u"a", false, 1},
      {"Alt+a, which types the letter", u"a", false, 1},
      {"full-width 7", u"７", false, 1},
      {"space", u" ", false, 1},
      {"Ctrl+V", u"\x16", false, 1},
      {"Tab", u"\t", false, 1},
      {"a character beyond the first plane", u"\U0001F600", false, 1},
  };
  for (const Case& c : cases) {
    view_.boxes.clear();
    bool taken = true;
    for (char16_t unit : c.typed) taken = presenter_.characterTyped(unit) && taken;
    EXPECT_EQ(taken, c.taken) << c.what;
    EXPECT_EQ(view_.boxes, std::vector<std::string>(c.boxes, kDigitsOnlyBox)) << c.what;
  }
  EXPECT_FALSE(view_.closed);
}

TEST_F(SettingsPresenterTest, EscAndTheCloseButtonSaveAndCloseAndNothingElseDoes) {
  struct Way {
    const char* what;
    void (*act)(SettingsPresenter&);
    bool savesAndCloses;
  };
  const Way ways[] = {
      {"close button", [](SettingsPresenter& p) { p.closeClicked(); }, true},
      {"Esc", [](SettingsPresenter& p) { EXPECT_TRUE(p.escapePressed(false)); }, true},
      {"Shift+Esc", [](SettingsPresenter& p) { EXPECT_FALSE(p.escapePressed(true)); }, false},
      {"Enter in a size field", [](SettingsPresenter& p) { EXPECT_TRUE(p.characterTyped(u'\r')); },
       false},
  };
  for (const Way& way : ways) {
    fs::remove(ini());
    view_.closed = false;
    view_.controls[PresetControlsOf(3).height].text = "0480";
    view_.controls[PresetControlsOf(3).colour].itemIndex = 1;
    view_.controls[PresetControlsOf(1).colour].itemIndex = -1;
    way.act(presenter_);
    const std::string saved = test::ReadBytes(ini());
    EXPECT_EQ(view_.closed, way.savesAndCloses) << way.what;
    EXPECT_EQ(saved.find("[3]\r\nPower=0\r\nH=0480\r\nW=0000\r\nColor=1\r\n") != std::string::npos,
              way.savesAndCloses)
        << way.what << ":\n" << saved;
    // Neither colour is saved as -1.
    EXPECT_EQ(saved.find("[1]\r\nPower=0\r\nH=0000\r\nW=0000\r\nColor=-1\r\n") != std::string::npos,
              way.savesAndCloses)
        << way.what;
  }
  EXPECT_TRUE(view_.errors.empty());
  EXPECT_TRUE(view_.boxes.empty());
}

TEST_F(SettingsPresenterTest, WriteProtectedSettingsFileIsReportedAndTheWindowStays) {
  test::WriteBytes(ini(), "[1]\r\nH=600\r\nW=800\r\n");
  fs::permissions(ini(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  presenter_.load();
  view_.controls[PresetControlsOf(1).height].text = "720";
  presenter_.closeClicked();
  ASSERT_EQ(view_.errors.size(), 1u);
  EXPECT_NE(view_.errors[0].find("に書き込めません"), std::string::npos) << view_.errors[0];
  EXPECT_FALSE(view_.closed);
  EXPECT_EQ(LookOf(1), (RowLook{.height = "720", .width = "800", .colourIndex = 1}));
  EXPECT_EQ(test::ReadBytes(ini()), "[1]\r\nH=600\r\nW=800\r\n");
}

TEST_F(SettingsPresenterTest, InformationButtonOpensTheInformationWindow) {
  presenter_.informationClicked();
  EXPECT_EQ(view_.informationWindows, 1);
  EXPECT_FALSE(view_.closed);
}

TEST_F(SettingsPresenterTest, PresetsReadAndWriteTheRowsWithTheColourClamped) {
  presenter_.setPreset(5, {.shortcutOn = true, .heightText = "0600", .widthText = "800",
                           .colorIndex = 7});
  EXPECT_EQ(view_.controls[PresetControlsOf(5).colour].itemIndex, 1);
  const Preset read = presenter_.preset(5);
  EXPECT_TRUE(read.shortcutOn);
  EXPECT_EQ(read.heightText, "0600");
  EXPECT_EQ(read.widthText, "800");
  EXPECT_EQ(read.colorIndex, 1);
  EXPECT_TRUE(menu_.calls.empty()) << "setting a preset is no click";
}

}  // namespace
}  // namespace qf
