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
#include "ui/information_layout.h"
#include "ui/qt/inf.h"
#include "ui/qt/layout_text.h"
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
    const WindowLayout& layout = InformationWindowLayout();
    EXPECT_EQ(window.objectName(), LayoutText(layout.name));
    EXPECT_EQ(window.windowTitle(), LayoutText(layout.caption));
    EXPECT_EQ(window.size(), QSize(layout.client.width, layout.client.height));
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

TEST_F(InformationWindow, ControlsSitWhereTheTableSays) {
  TF_inf window(&owner_);
  for (const ControlLayout& control : InformationWindowLayout().controls) {
    auto* made = window.findChild<QWidget*>(LayoutText(control.name));
    ASSERT_NE(made, nullptr) << control.name;
    if (control.kind == ControlKind::kLabel || control.kind == ControlKind::kLink) {
      // Labels size themselves to their text from their designed corner.
      EXPECT_EQ(made->pos(), LayoutRect(control.place).topLeft()) << control.name;
      EXPECT_EQ(made->size(), made->sizeHint()) << control.name;
    } else {
      EXPECT_EQ(made->geometry(), LayoutRect(control.place)) << control.name;
    }
  }
  // The picture fills the panel inside its 2-pixel frame.
  EXPECT_EQ(window.Image1->geometry(), QRect(2, 2, 46, 46));
  EXPECT_EQ(window.Panel1->frameStyle(), QFrame::WinPanel | QFrame::Sunken);
  EXPECT_EQ(window.Panel1->palette().color(QPalette::Window), QColor(192, 192, 192));
  const QImage picture = window.Image1->pixmap().toImage();
  EXPECT_EQ(picture.size(), QSize(46, 46));
  EXPECT_EQ(qAlpha(picture.pixel(23, 23)), 255) << "the photographs cover the middle";
}

TEST_F(InformationWindow, ShowsTheTablesTextsAndFonts) {
  TF_inf window(&owner_);
  const WindowLayout& layout = InformationWindowLayout();
  EXPECT_EQ(window.font().family(), LayoutText(layout.font.face));
  EXPECT_EQ(window.font().pixelSize(), layout.font.pixels);
  for (const ControlLayout& control : layout.controls) {
    SCOPED_TRACE(std::string(control.name));
    auto* made = window.findChild<QWidget*>(LayoutText(control.name));
    ASSERT_NE(made, nullptr);
    if (const auto* label = qobject_cast<const QLabel*>(made)) {
      EXPECT_EQ(label->text(), LayoutText(control.text));
    }
    if (const auto* button = qobject_cast<const QPushButton*>(made)) {
      EXPECT_EQ(button->text(), LayoutText(control.text));
    }
    if (control.text.empty()) continue;  // panel and bevels draw no text
    EXPECT_EQ(made->font().family(), LayoutText(control.font.face));
    EXPECT_EQ(made->font().pixelSize(), control.font.pixels);
    EXPECT_EQ(made->font().bold(), control.font.bold);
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
