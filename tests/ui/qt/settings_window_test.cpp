#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <ostream>

#include "app/qt/fonts.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/qt/modal_boxes.h"
#include "ui/qt/layout_text.h"
#include "ui/qt/main.h"
#include "ui/qt/pictures.h"
#include "ui/qt/radio_group.h"
#include "ui/settings_layout.h"

namespace qf {
namespace {

namespace fs = std::filesystem;

template <class Control>
Control& Find(const QWidget& window, const QString& name) {
  auto* control = window.findChild<Control*>(name);
  if (!control) throw std::runtime_error("missing control " + name.toStdString());
  return *control;
}

QLineEdit& Field(const QWidget& window, int number) {
  return Find<QLineEdit>(window, QStringLiteral("Edit%1").arg(number));
}

bool Shows(const QToolButton& toggle, const QPixmap& picture) {
  const QImage shown = toggle.icon().pixmap(13, 13).toImage().convertToFormat(QImage::Format_ARGB32);
  return shown == picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

QColor ButtonFace() { return QApplication::palette().color(QPalette::Button); }

// Everything the user sees of one preset row.
struct RowLook {
  bool down = false;
  QString height = "0000";
  QString width = "0000";
  bool sizeFieldsEnabled = true;
  QColor sizeFieldBackground = Qt::white;
  int colourIndex = 0;
  bool colourEnabled = true;
  bool operator==(const RowLook&) const = default;
};

void PrintTo(const RowLook& row, std::ostream* out) {
  *out << "{down " << row.down << ", " << row.height.toStdString() << " x "
       << row.width.toStdString() << ", fields " << (row.sizeFieldsEnabled ? "on " : "off ")
       << row.sizeFieldBackground.name().toStdString() << ", colour " << row.colourIndex
       << (row.colourEnabled ? " on" : " off") << "}";
}

RowLook LookOf(const QWidget& window, int n) {
  auto& toggle = Find<QToolButton>(window, QStringLiteral("SpeedButton%1").arg(n));
  auto& height = Field(window, 2 * n - 1);
  auto& width = Field(window, 2 * n);
  auto& colour = Find<RadioGroup>(window, QStringLiteral("RadioGroup%1").arg(n));
  // The lamp must agree with the toggle in every row state.
  EXPECT_TRUE(Shows(toggle, toggle.isChecked() ? LitLampPicture() : UnlitLampPicture()))
      << "lamp of row " << n;
  EXPECT_EQ(height.isEnabled(), width.isEnabled());
  EXPECT_EQ(height.palette().color(QPalette::Base), width.palette().color(QPalette::Base));
  return {toggle.isChecked(), height.text(), width.text(), height.isEnabled(),
          height.palette().color(QPalette::Base), colour.itemIndex(), colour.isEnabled()};
}

const RowLook kDesigned{};

void Type(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
          const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(&target, &press);
  QApplication::sendEvent(&target, &release);
}

class SettingsWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallFontSubstitutes(); }
  // Toggle clicks place their shortcuts here, not in the user's folders.
  SettingsWindowTest() {
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dir_.path().string()));
  }

  std::unique_ptr<TF_main> Open() { return std::make_unique<TF_main>(ini()); }
  fs::path ini() const { return dir_ / "QF.ini"; }
  void WriteSettings(std::string_view text) { test::WriteBytes(ini(), text); }

  test::TempDir dir_;
  test::ModalBoxes boxes_;
};

TEST_F(SettingsWindowTest, ControlsSitWhereTheTableSays) {
  auto window = Open();
  const WindowLayout& layout = SettingsWindowLayout();
  for (const ControlLayout& control : layout.controls) {
    const QRect designed = LayoutRect(control.place);
    const QRect shown = Find<QWidget>(*window, LayoutText(control.name)).geometry();
    if (control.kind == ControlKind::kLabel) {
      // Labels may grow to the right with their text, never elsewhere.
      EXPECT_EQ(shown.topLeft(), designed.topLeft()) << control.name;
      EXPECT_EQ(shown.height(), designed.height()) << control.name;
      EXPECT_GE(shown.width(), designed.width()) << control.name;
    } else {
      EXPECT_EQ(shown, designed) << control.name;
    }
  }
  EXPECT_EQ(window->size(), QSize(layout.client.width, layout.client.height));
  const QPoint desktopCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
  EXPECT_LE((window->geometry().center() - desktopCentre).manhattanLength(), 1);
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
}

TEST_F(SettingsWindowTest, TextsFontsAndSettingsAsDesigned) {
  auto window = Open();
  window->show();  // the colour items are placed when their group is shown
  const WindowLayout& layout = SettingsWindowLayout();
  EXPECT_EQ(window->windowTitle(), LayoutText(layout.caption));
  // The icon is drawn only when a size is asked for: without Qt's SVG
  // support it would come out blank.
  for (int size : {16, 256}) {
    const QImage icon = window->windowIcon().pixmap(size).toImage();
    ASSERT_EQ(icon.size(), QSize(size, size));
    EXPECT_GT(qAlpha(icon.pixel(size / 2, size / 2)), 0) << size;
  }
  EXPECT_EQ(window->font().family(), LayoutText(layout.font.face));
  EXPECT_EQ(window->font().pixelSize(), layout.font.pixels);
  const Qt::WindowFlags flags = window->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint}) {
    EXPECT_FALSE(flags & button) << button;
  }

  for (const ControlLayout& control : layout.controls) {
    SCOPED_TRACE(std::string(control.name));
    auto& widget = Find<QWidget>(*window, LayoutText(control.name));
    EXPECT_EQ(widget.font().family(), LayoutText(control.font.face));
    EXPECT_EQ(widget.font().pixelSize(), control.font.pixels);
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
      EXPECT_EQ(label->text(), LayoutText(control.text));
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
      EXPECT_EQ(button->text(), LayoutText(control.text));
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) {
      EXPECT_EQ(field->text(), LayoutText(control.text));
      EXPECT_EQ(field->alignment(), Qt::AlignCenter);
      EXPECT_FALSE(field->testAttribute(Qt::WA_InputMethodEnabled));
    }
  }
  for (int n = 1; n <= 6; ++n) {
    const PresetControls row = PresetControlsOf(n);
    auto& toggle = Find<QToolButton>(*window, QStringLiteral("SpeedButton%1").arg(n));
    EXPECT_TRUE(toggle.isCheckable() && toggle.autoRaise());
    EXPECT_EQ(toggle.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(toggle.toolTip(), LayoutText(layout.controls[row.toggle].hint));
    auto& colour = Find<RadioGroup>(*window, QStringLiteral("RadioGroup%1").arg(n));
    EXPECT_TRUE(colour.title().isEmpty());
    const auto& items = layout.controls[row.colour].items;
    ASSERT_EQ(colour.count(), static_cast<int>(items.size()));
    EXPECT_EQ(colour.item(0)->text(), LayoutText(items[0]));
    EXPECT_EQ(colour.item(1)->text(), LayoutText(items[1]));
    EXPECT_EQ(colour.item(0)->geometry().top(), colour.item(1)->geometry().top());
    EXPECT_LT(colour.item(0)->geometry().right(), colour.item(1)->geometry().left());
    EXPECT_TRUE(colour.contentsRect().contains(colour.item(1)->geometry())) << n;
  }
}

TEST_F(SettingsWindowTest, TabWalksFieldsThenCloseInfoThenColours) {
  auto window = Open();
  window->show();
  QApplication::setActiveWindow(window.get());
  Field(*window, 1).setFocus();
  QStringList walked;
  for (int step = 0; step < 20; ++step) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // A radio button stands for its group.
    walked << (focus->objectName().isEmpty() ? focus->parentWidget()->objectName()
                                             : focus->objectName());
    Type(*focus, Qt::Key_Tab);
  }
  // The table's keyboard order, which its own test pins.
  QStringList expected(20);
  for (const ControlLayout& control : SettingsWindowLayout().controls) {
    if (control.tabOrder >= 0) expected[control.tabOrder] = LayoutText(control.name);
  }
  EXPECT_EQ(walked, expected);
  EXPECT_TRUE(boxes_.seen().isEmpty()) << "Tab is not a typed character";
}

TEST_F(SettingsWindowTest, FirstStartShowsRowsAsDesignedAndWritesStub) {
  auto window = Open();
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(LookOf(*window, n), kDesigned) << "row " << n;
  EXPECT_TRUE(fs::is_regular_file(ini()));
  EXPECT_TRUE(boxes_.seen().isEmpty());
}

TEST_F(SettingsWindowTest, LoadedRowsTakeTheirStoredState) {
  WriteSettings(
      "[1]\r\nPower=0\r\nH=0600\r\nW=800\r\nColor=0\r\n"
      "[2]\r\nPower=1\r\nH=1080\r\nW=1920\r\nColor=1\r\n"
      "[3]\r\nColor=5\r\n"
      "[4]\r\nColor=-3\r\n");
  auto window = Open();
  const RowLook missingKeys{.height = "000", .width = "000", .colourIndex = 1};
  EXPECT_EQ(LookOf(*window, 1), (RowLook{.height = "0600", .width = "800"}));
  // Locked at start-up: size fields only, the colour stays free.
  EXPECT_EQ(LookOf(*window, 2), (RowLook{.down = true, .height = "1080", .width = "1920",
                                        .sizeFieldsEnabled = false,
                                        .sizeFieldBackground = ButtonFace(), .colourIndex = 1}));
  EXPECT_EQ(LookOf(*window, 3), missingKeys) << "colour 5 reads as black";
  EXPECT_EQ(LookOf(*window, 4), (RowLook{.height = "000", .width = "000", .colourIndex = -1}));
  EXPECT_EQ(LookOf(*window, 5), missingKeys);
  EXPECT_EQ(LookOf(*window, 6), missingKeys);
  // Loading a preset that is on is no click: no shortcut appears.
  for (const auto& entry : fs::recursive_directory_iterator(dir_.path())) {
    EXPECT_TRUE(entry.is_directory() || entry.path() == ini()) << entry.path();
  }
}

TEST_F(SettingsWindowTest, ClickingOffAndOnLocksTheColourToo) {
  WriteSettings("[2]\r\nPower=1\r\nH=600\r\nW=800\r\nColor=0\r\n");
  auto window = Open();
  auto& toggle = Find<QToolButton>(*window, "SpeedButton2");
  const RowLook free{.height = "600", .width = "800"};
  const RowLook locked{.down = true, .height = "600", .width = "800", .sizeFieldsEnabled = false,
                       .sizeFieldBackground = ButtonFace(), .colourEnabled = false};
  toggle.click();
  EXPECT_EQ(LookOf(*window, 2), free);
  toggle.click();
  EXPECT_EQ(LookOf(*window, 2), locked);
}

TEST_F(SettingsWindowTest, ToggleOfPresetFourActsOnItsOwnRowOnly) {
  auto window = Open();
  Find<QToolButton>(*window, "SpeedButton4").click();
  for (int n = 1; n <= 6; ++n) {
    if (n == 4) continue;
    EXPECT_EQ(LookOf(*window, n), kDesigned) << "row " << n;
  }
  EXPECT_FALSE(Field(*window, 7).isEnabled());
  EXPECT_FALSE(Field(*window, 8).isEnabled());
  EXPECT_FALSE(Find<RadioGroup>(*window, "RadioGroup4").isEnabled());
  EXPECT_TRUE(boxes_.seen().isEmpty());
}

TEST_F(SettingsWindowTest, DigitFilterLetsOnlyDigitsAndEditingKeysThrough) {
  struct Typed {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    bool boxShown;
    QString fieldAfter;
    int cursor = 2;  // in "12"
  };
  const Typed cases[] = {
      {"letter a", Qt::Key_A, Qt::NoModifier, "a", true, "12"},
      {"full-width 7", Qt::Key_unknown, Qt::NoModifier, "７", true, "12"},
      {"space", Qt::Key_Space, Qt::NoModifier, " ", true, "12"},
      {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, "\x16", true, "12"},
      {"Ctrl+V without text", Qt::Key_V, Qt::ControlModifier, "", true, "12"},
      {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "\x01", true, "12"},
      {"Alt+a", Qt::Key_A, Qt::AltModifier, "a", true, "12"},
      {"digit 7", Qt::Key_7, Qt::NoModifier, "7", false, "127"},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", false, "1"},
      {"Enter", Qt::Key_Return, Qt::NoModifier, "\r", false, "12"},
      {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", false, "2", 0},
  };
  QApplication::clipboard()->setText("99");
  auto window = Open();
  window->show();
  auto& field = Field(*window, 3);
  for (const Typed& typed : cases) {
    field.setText("12");
    field.setCursorPosition(typed.cursor);
    boxes_.clear();
    Type(field, typed.key, typed.modifiers, typed.text);
    EXPECT_EQ(boxes_.seen().size(), typed.boxShown ? 1 : 0) << typed.what;
    EXPECT_EQ(field.text(), typed.fieldAfter) << typed.what;
    EXPECT_TRUE(window->isVisible()) << typed.what;
  }
}

TEST_F(SettingsWindowTest, DigitsOnlyBoxLooksAsDesigned) {
  auto window = Open();
  window->show();
  Type(Field(*window, 1), Qt::Key_X, Qt::NoModifier, "x");
  ASSERT_EQ(boxes_.seen().size(), 1);
  const test::SeenBox& box = boxes_.seen().front();
  EXPECT_EQ(box.title, "エラー");
  EXPECT_EQ(box.text, "\r数字のみ入力できます");
  EXPECT_EQ(box.icon, QMessageBox::Critical);
  EXPECT_EQ(box.buttons, QStringList{"OK"});
  EXPECT_EQ(box.defaultButton, "OK");
  const QPoint screenCentre = QGuiApplication::primaryScreen()->geometry().center();
  EXPECT_LE((box.frame.center() - screenCentre).manhattanLength(), 2);
}

TEST_F(SettingsWindowTest, EscSavesAndClosesLikeTheCloseButton) {
  struct Way {
    const char* what;
    std::function<void(TF_main&)> act;
    bool saves;
    bool closes;
  };
  auto closeButton = [](TF_main& w) -> QWidget& { return Find<QPushButton>(w, "BitBtn2"); };
  const Way ways[] = {
      {"close button clicked", [&](TF_main& w) { Find<QPushButton>(w, "BitBtn2").click(); },
       true, true},
      {"Enter on the close button", [&](TF_main& w) { Type(closeButton(w), Qt::Key_Return); },
       true, true},
      {"Space on the close button",
       [&](TF_main& w) { Type(closeButton(w), Qt::Key_Space, Qt::NoModifier, " "); }, true, true},
      {"Esc in a size field", [](TF_main& w) { Type(Field(w, 5), Qt::Key_Escape); }, true, true},
      // As after a click that locked the focused field or one on the background.
      {"Esc with no control focused", [](TF_main& w) { Type(w, Qt::Key_Escape); }, true, true},
      {"Esc on the info button",
       [](TF_main& w) { Type(Find<QPushButton>(w, "BitBtn1"), Qt::Key_Escape); }, true, true},
      {"Shift+Esc", [](TF_main& w) { Type(Field(w, 5), Qt::Key_Escape, Qt::ShiftModifier); },
       false, false},
      {"Enter in a size field", [](TF_main& w) { Type(Field(w, 5), Qt::Key_Return); }, false,
       false},
      {"window closed by other means", [](TF_main& w) { w.close(); }, false, true},
  };
  for (const Way& way : ways) {
    fs::remove(ini());
    auto window = Open();
    window->show();
    Field(*window, 5).setText("0480");
    Find<RadioGroup>(*window, "RadioGroup3").setItemIndex(1);
    way.act(*window);
    const std::string saved = test::ReadBytes(ini());
    EXPECT_EQ(saved.find("[3]\r\nPower=0\r\nH=0480\r\nW=0000\r\nColor=1\r\n") != std::string::npos,
              way.saves)
        << way.what << ":\n" << saved;
    EXPECT_EQ(window->isVisible(), !way.closes) << way.what;
  }
  EXPECT_TRUE(boxes_.seen().isEmpty());
}

TEST_F(SettingsWindowTest, NeitherColourIsSavedAsMinusOne) {
  WriteSettings("[1]\r\nPower=0\r\nH=000\r\nW=000\r\nColor=-3\r\n");
  auto window = Open();
  Find<QPushButton>(*window, "BitBtn2").click();
  EXPECT_NE(test::ReadBytes(ini()).find("[1]\r\nPower=0\r\nH=000\r\nW=000\r\nColor=-1\r\n"),
            std::string::npos);
}

TEST_F(SettingsWindowTest, WriteProtectedSettingsFileKeepsTheWindowOpen) {
  WriteSettings("[1]\r\nH=600\r\nW=800\r\n");
  fs::permissions(ini(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  auto window = Open();
  window->show();
  Field(*window, 1).setText("720");
  Find<QPushButton>(*window, "BitBtn2").click();
  ASSERT_EQ(boxes_.seen().size(), 1);
  EXPECT_EQ(boxes_.seen().front().title, "Quadrafit");
  EXPECT_EQ(boxes_.seen().front().text,
            QString::fromStdString(ini().string()) + " に書き込めません.");
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(LookOf(*window, 1), (RowLook{.height = "720", .width = "800", .colourIndex = 1}));
  EXPECT_EQ(test::ReadBytes(ini()), "[1]\r\nH=600\r\nW=800\r\n");
}

}  // namespace
}  // namespace qf
