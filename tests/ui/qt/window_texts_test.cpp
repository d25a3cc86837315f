#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGlyphRun>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRawFont>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <memory>

#include "app/qt/fonts.h"
#include "ui/qt/wait.h"
#include "tests/support/temp_dir.h"
#include "tests/ui/qt/modal_boxes.h"
#include "ui/qt/inf.h"
#include "ui/qt/main.h"

namespace qf {
namespace {

// Set when the run's font configuration holds no Japanese font, so that
// the Japanese glyphs can only come from the font beside the program.
bool OnlyBundledJapanese() { return qEnvironmentVariableIsSet("QF_NO_SYSTEM_JAPANESE_FONT"); }

bool IsJapanese(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) ||
         (u >= 0xFF00 && u <= 0xFFEF);
}

// How Qt lays `text` out in `font`, one character at a time: the faces
// that draw its Japanese characters, and the number of missing-glyph boxes
// (glyph 0) among all its glyphs.
struct Drawing {
  QStringList japaneseFaces;
  int boxes = 0;
};

Drawing Draw(const QString& text, const QFont& font) {
  Drawing drawing;
  for (const QChar c : text) {
    if (c.isSpace()) continue;
    QTextLayout layout(QString(c), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
      for (const quint32 glyph : run.glyphIndexes()) drawing.boxes += glyph == 0;
      if (IsJapanese(c)) drawing.japaneseFaces << run.rawFont().familyName();
    }
  }
  return drawing;
}

void ExpectDrawnAsGlyphs(const QString& text, const QFont& font) {
  const Drawing drawing = Draw(text, font);
  EXPECT_EQ(drawing.boxes, 0) << text.toStdString() << " in " << font.family().toStdString();
  if (!OnlyBundledJapanese()) return;
  for (const QString& face : drawing.japaneseFaces) {
    EXPECT_EQ(face.toLower().toStdString(), "quadrafit gothic") << text.toStdString();
  }
}

// Checks every label, button and tooltip of `window` and its children;
// returns how many Japanese characters they hold.
int ExpectFixedTextsDrawn(const QWidget& window) {
  int japanese = 0;
  for (const QWidget* widget : window.findChildren<QWidget*>()) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
    ExpectDrawnAsGlyphs(text, widget->font());
    ExpectDrawnAsGlyphs(widget->toolTip(), QToolTip::font());
    japanese += std::count_if(text.begin(), text.end(), IsJapanese);
  }
  return japanese;
}

class WindowTexts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InstallFontSubstitutes(); }

  std::unique_ptr<TF_main> OpenSettings() {
    return std::make_unique<TF_main>(dir_ / "QF.ini");
  }

  test::TempDir dir_;
  test::ModalBoxes boxes_;
};

TEST_F(WindowTexts, SettingsWindowDrawsEveryFixedTextAsGlyphs) {
  auto window = OpenSettings();
  EXPECT_GT(ExpectFixedTextsDrawn(*window), 10) << "the window's Japanese labels were not found";

  if (const QByteArray shot = qgetenv("QF_SCREENSHOT"); !shot.isEmpty()) {
    window->show();
    QApplication::processEvents();
    window->grab().save(QString::fromLocal8Bit(shot));
  }
}

TEST_F(WindowTexts, InformationAndProgressWindowsDrawTheirTextsAsGlyphs) {
  auto owner = OpenSettings();
  const TF_inf information(owner.get());
  EXPECT_GT(ExpectFixedTextsDrawn(information), 5);
  const auto progress = CreateProgressWindow(owner.get());
  ASSERT_NE(progress->window(), nullptr);
  EXPECT_GT(ExpectFixedTextsDrawn(*progress->window()), 5);
  // What the batch run writes into it as it goes, in its face.
  for (const char* words : {" 個の画像を変換中・・・", "処理中:", "終了 処理中..."}) {
    ExpectDrawnAsGlyphs(QString::fromUtf8(words), progress->window()->Label2->font());
  }
}

TEST_F(WindowTexts, DigitsOnlyBoxDrawsItsWordsAsGlyphs) {
  auto window = OpenSettings();
  auto* field = window->findChild<QLineEdit*>(QStringLiteral("Edit1"));
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(field, &press);
  ASSERT_EQ(boxes_.seen().size(), 1);
  ExpectDrawnAsGlyphs(boxes_.seen().front().text, QApplication::font("QMessageBox"));
}

}  // namespace
}  // namespace qf
