#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <optional>

#include "app/qt/fonts.h"
#include "formats/version_block.h"
#include "tests/support/elf_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/qt/bevel.h"
#include "ui/qt/inf.h"
#include "ui/maker_details.h"

namespace qf {
namespace {

using test::MakeElf;
using test::SaveBytes;
using test::TempDir;

// Stands in for the mail program and the web browser.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened.push_back(url); }
};

class InformationWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() { InstallFontSubstitutes(); }

  void SetUp() override {
    owner_.setGeometry(200, 150, 520, 380);
    owner_.show();
  }

  // A program file whose version block is `content`.
  std::filesystem::path ProgramWith(const VersionBlockContent& content) {
    const auto elf = MakeElf({{".text", {0x90}}, {kVersionSectionName, BuildVersionBlock(content)}});
    return SaveBytes(folder_ / ("program" + std::to_string(++files_)), elf.bytes);
  }

  // Opens the window for `file` and hands it, once shown, to `inspect`, then
  // closes it if still open. Returns whether a window was shown; afterwards
  // the window has been released.
  bool OpenAndInspect(const std::filesystem::path& file, const std::function<void(TF_inf&)>& inspect) {
    bool shown = false;
    QPointer<TF_inf> window;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* modal = qobject_cast<TF_inf*>(QApplication::activeModalWidget());
      if (!modal) return;
      poll.stop();
      shown = true;
      window = modal;
      EXPECT_EQ(modal->parentWidget(), &owner_) << "owned by the window that opened it";
      inspect(*modal);
      if (modal->isVisible()) modal->close();
    });
    poll.start(0);
    OpenInformationWindow(&owner_, file);
    poll.stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "released after closing";
    return shown;
  }

  // Shows `window` modally, lets `act` work on it, returns the modal result.
  static int ExecWith(TF_inf& window, const std::function<void(TF_inf&)>& act) {
    QTimer::singleShot(0, &window, [&] {
      act(window);
      if (window.isVisible()) {
        ADD_FAILURE() << "still open";
        window.done(-1);
      }
    });
    return window.exec();
  }

  static void SendKey(QWidget* to, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(to, &press);
    QApplication::sendEvent(to, &release);
  }

  static void SendMouse(QWidget* label, QEvent::Type type) {
    const QPointF at(2, 2);
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, label->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(label, &event);
  }

  static void Click(QWidget* label) {
    SendMouse(label, QEvent::MouseButtonPress);
    SendMouse(label, QEvent::MouseButtonRelease);
  }

  QWidget owner_;
  TempDir folder_;
  int files_ = 0;
};

TEST_F(InformationWindow, ShowsTheVersionOrNoWindowAsTheFileDecides) {
  VersionBlockContent otherTableKey = ProgramVersionContent(0x0411, 0x03A4, "9.9.9.9");
  otherTableKey.stringTables[0].key = "041104B0";
  VersionBlockContent noTranslation = ProgramVersionContent(0x0411, 0x03A4, "9.9.9.9");
  noTranslation.withTranslationEntry = false;
  VersionBlockContent markup;
  markup.stringTables = {{"040904B0", {{"FileVersion", "<i>7</i>"}}}};
  markup.translations = {0x04B00409};

  struct Case {
    const char* what;
    std::filesystem::path file;
    std::optional<QString> versionLabel;  // none: no window
  };
  const Case cases[] = {
      {"this program", QF_PROGRAM_FILE, QStringLiteral("1.1.0.189")},
      {"US English, Unicode", ProgramWith(ProgramVersionContent(0x0409, 0x04B0, "2.5.0.7")),
       QStringLiteral("2.5.0.7")},
      {"no FileVersion under the key", ProgramWith(otherTableKey), QStringLiteral("Version:1.0.0")},
      {"no version information", SaveBytes(folder_ / "plain", MakeElf({{".text", {0x90}}}).bytes),
       QStringLiteral("No Ver Info")},
      {"missing file", folder_.path() / "missing", QStringLiteral("No Ver Info")},
      {"markup in the version", ProgramWith(markup), QStringLiteral("<i>7</i>")},
      {"no translation entry", ProgramWith(noTranslation), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QString label;
    const bool shown = OpenAndInspect(c.file, [&](TF_inf& window) {
      label = window.Label2->text();
      // Sized to the text as it stands, not to markup it might hold.
      EXPECT_GE(window.Label2->width(), window.Label2->fontMetrics().horizontalAdvance(label));
    });
    EXPECT_EQ(shown, c.versionLabel.has_value());
    if (c.versionLabel) {
      EXPECT_EQ(label, *c.versionLabel);
    }
  }
}

TEST_F(InformationWindow, EveryOpeningStartsFromTheDesignedTexts) {
  VersionBlockContent otherTableKey = ProgramVersionContent(0x0411, 0x03A4, "1.0");
  otherTableKey.stringTables[0].key = "041104B0";
  const auto file = ProgramWith(otherTableKey);
  QStringList seen;
  for (int opening = 0; opening < 2; ++opening) {
    OpenAndInspect(file, [&](TF_inf& window) {
      seen << window.Label2->text();
      window.Label2->setText(QStringLiteral("changed"));
    });
  }
  EXPECT_EQ(seen, QStringList({"Version:1.0.0", "Version:1.0.0"}));

  seen.clear();
  for (int opening = 0; opening < 2; ++opening) {
    OpenAndInspect(QF_PROGRAM_FILE, [&](TF_inf& window) { seen << window.Label2->text(); });
  }
  EXPECT_EQ(seen, QStringList({"1.1.0.189", "1.1.0.189"}));
}

TEST_F(InformationWindow, IsASmallFixedToolWindowCentredOverItsOwner) {
  OpenAndInspect(QF_PROGRAM_FILE, [&](TF_inf& window) {
    EXPECT_EQ(window.objectName(), "F_inf");
    EXPECT_EQ(window.windowTitle(), "Infomation");
    EXPECT_EQ(window.size(), QSize(308, 196));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window.isModal());
    const QPoint offset = window.frameGeometry().center() - owner_.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    EXPECT_EQ(window.focusWidget(), window.Button1);
  });
}

TEST_F(InformationWindow, ControlsSitWhereDesigned) {
  TF_inf window(&owner_);
  struct Place {
    const char* name;
    QRect rect;  // of the client area, Image1 of the panel
  };
  const Place fixed[] = {
      {"Panel1", {22, 8, 50, 50}},    {"Image1", {2, 2, 46, 46}},  {"Bevel1", {22, 72, 260, 81}},
      {"Bevel2", {22, 116, 260, 2}},  {"Button1", {121, 165, 65, 23}},
  };
  for (const Place& p : fixed) {
    auto* control = window.findChild<QWidget*>(p.name);
    ASSERT_NE(control, nullptr) << p.name;
    EXPECT_EQ(control->geometry(), p.rect) << p.name;
  }
  // Labels size themselves to their text from their designed corner.
  const std::pair<const char*, QPoint> labels[] = {
      {"Label1", {98, 8}},  {"Label2", {140, 37}}, {"Label3", {110, 50}}, {"Label4", {50, 82}},
      {"Label5", {50, 96}}, {"Label6", {50, 123}}, {"Label7", {50, 135}},
  };
  for (const auto& [name, corner] : labels) {
    auto* label = window.findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr) << name;
    EXPECT_EQ(label->pos(), corner) << name;
    EXPECT_EQ(label->size(), label->sizeHint()) << name;
  }
  EXPECT_EQ(window.Panel1->frameStyle(), QFrame::WinPanel | QFrame::Sunken);
  EXPECT_EQ(window.Panel1->palette().color(QPalette::Window), QColor(192, 192, 192));
  const QImage picture = window.Image1->pixmap().toImage();
  EXPECT_EQ(picture.size(), QSize(46, 46));
  EXPECT_EQ(qAlpha(picture.pixel(23, 23)), 255) << "the photographs cover the middle";
}

TEST_F(InformationWindow, ShowsTheDesignedTextsAndFonts) {
  TF_inf window(&owner_);
  const std::pair<QLabel*, QString> texts[] = {
      {window.Label1, "Quadrafit"},
      {window.Label2, "Version:1.0.0"},
      {window.Label3, QString::fromUtf8(QF_RIGHTS_NOTICE)},
      {window.Label4, "Email : " + QString::fromUtf8(QF_MAKER_EMAIL)},
      {window.Label5, "URL : " + QString::fromUtf8(QF_MAKER_URL)},
      {window.Label6, QStringLiteral("変換可能画像ファイル：")},
      {window.Label7, "gif  png  jpg  jpeg  bmp  tif  tiff  ico "},
  };
  for (const auto& [label, text] : texts) EXPECT_EQ(label->text(), text) << label->objectName().toStdString();
  EXPECT_EQ(window.Button1->text(), "OK");

  struct FontCase {
    QWidget* widget;
    QString family;
    int pixels;
    bool bold;
  };
  const FontCase fonts[] = {
      {&window, "Tahoma", 11, false},
      {window.Label1, "Impact", 27, true},
      {window.Label4, QStringLiteral("ＭＳ Ｐゴシック"), 12, false},
      {window.Label5, "Tahoma", 11, false},
      {window.Label7, "Tahoma", 11, false},
  };
  for (const FontCase& f : fonts) {
    SCOPED_TRACE(f.widget->objectName().toStdString());
    EXPECT_EQ(f.widget->font().family(), f.family);
    EXPECT_EQ(f.widget->font().pixelSize(), f.pixels);
    EXPECT_EQ(f.widget->font().bold(), f.bold);
  }
}

TEST_F(InformationWindow, LinksLightUpWhileHoveredAndKeepTheirFace) {
  TF_inf window(&owner_);
  const QColor windowText = QApplication::palette().color(QPalette::WindowText);
  for (QLabel* link : {window.Label4, window.Label5}) {
    SCOPED_TRACE(link->objectName().toStdString());
    const QFont designed = link->font();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), link->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(link, &enter);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_TRUE(link->font().underline());
    EXPECT_FALSE(link->font().bold() || link->font().italic() || link->font().strikeOut());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_EQ(link->palette().color(QPalette::WindowText), windowText);
    EXPECT_FALSE(link->font().underline());
    EXPECT_EQ(link->font().family(), designed.family());
    EXPECT_EQ(link->font().pixelSize(), designed.pixelSize());
  }
}

TEST_F(InformationWindow, LinksOpenMailAndPageAndTheWindowStays) {
  UrlRecorder recorder;
  const QString page = QString::fromUtf8(QF_MAKER_URL);
  const QString pageScheme = QUrl(page).scheme();
  QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "open");
  QDesktopServices::setUrlHandler(pageScheme, &recorder, "open");
  OpenAndInspect(QF_PROGRAM_FILE, [&](TF_inf& window) {
    Click(window.Label4);
    // A double-click opens the page once.
    Click(window.Label5);
    SendMouse(window.Label5, QEvent::MouseButtonDblClick);
    SendMouse(window.Label5, QEvent::MouseButtonRelease);
    Click(window.Label3);  // not a link
    EXPECT_TRUE(window.isVisible());
  });
  QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
  QDesktopServices::unsetUrlHandler(pageScheme);
  EXPECT_EQ(recorder.opened,
            QList<QUrl>({QUrl("mailto:" + QString::fromUtf8(QF_MAKER_EMAIL)), QUrl(page)}));
}

TEST_F(InformationWindow, EscDoesNothingWhileOkAndTheCloseBoxClose) {
  struct Case {
    const char* what;
    std::function<void(TF_inf&)> close;
  };
  const Case cases[] = {
      {"Enter on OK", [](TF_inf& w) { SendKey(w.Button1, Qt::Key_Return); }},
      {"keypad Enter on OK", [](TF_inf& w) { SendKey(w.Button1, Qt::Key_Enter); }},
      {"Space on OK", [](TF_inf& w) { SendKey(w.Button1, Qt::Key_Space); }},
      {"OK clicked", [](TF_inf& w) { w.Button1->click(); }},
      {"close box", [](TF_inf& w) { w.close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TF_inf window(&owner_);
    const int result = ExecWith(window, [&](TF_inf& w) {
      SendKey(w.Button1, Qt::Key_Escape);
      SendKey(&w, Qt::Key_Escape);
      EXPECT_TRUE(w.isVisible()) << "Esc closed the window";
      c.close(w);
    });
    EXPECT_EQ(result, TF_inf::kClosedResult);
  }
}

}  // namespace
}  // namespace qf

#include "information_window_test.moc"
