#include "ui/qt/inf.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSvgRenderer>
#include <QUrl>

#include "app/qt/fonts.h"
#include "system/program_file.h"
#include "ui/qt/bevel.h"
#include "ui/maker_details.h"
#include "ui/version_label.h"

// The picture lives in a static library: its resources need registering.
static void RegisterInformationPictures() { Q_INIT_RESOURCE(inf_pictures); }

namespace qf {

TF_inf* F_inf = nullptr;

namespace {

const QString kDesignedVersion = QStringLiteral("Version:1.0.0");
constexpr QSize kClientSize(308, 196);
constexpr QSize kPictureSize(46, 46);

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);  // build settings and version texts are not markup
  label->setText(text);
  label->setObjectName(QLatin1String(name));
  label->move(at);
  label->adjustSize();
  return label;
}

Bevel* MakeBevel(QWidget* parent, const char* name, const QRect& place) {
  auto* bevel = new Bevel(parent);
  bevel->setObjectName(QLatin1String(name));
  bevel->setGeometry(place);
  return bevel;
}

// The information picture stretched to `size`, proportions not kept.
QPixmap InformationPicture(QSize size) {
  RegisterInformationPictures();
  QSvgRenderer renderer(QStringLiteral(":/ui/pictures/information.svg"));
  renderer.setAspectRatioMode(Qt::IgnoreAspectRatio);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter, QRectF(QPointF(0, 0), size));
  painter.end();
  return QPixmap::fromImage(image);
}

void SetLinkLook(QLabel* label, const QColor& colour, bool underline) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  QFont font = label->font();  // face and size stay
  font.setBold(false);
  font.setItalic(false);
  font.setStrikeOut(false);
  font.setUnderline(underline);
  label->setFont(font);
}

}  // namespace

TF_inf::TF_inf(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("F_inf"));
  setWindowTitle(QStringLiteral("Infomation"));
  setFixedSize(kClientSize);
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setAutoFillBackground(true);
  setFont(PixelFont(QStringLiteral("Tahoma"), 11));

  // Created first so that it is first in the keyboard order.
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(121, 165, 65, 23);
  connect(Button1, &QPushButton::clicked, this, &TF_inf::Button1Click);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(22, 8, 50, 50);
  Panel1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  QPalette silver = Panel1->palette();
  silver.setColor(QPalette::Window, QColor(192, 192, 192));
  Panel1->setPalette(silver);
  Panel1->setAutoFillBackground(true);
  Image1 = new QLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(QRect(QPoint(2, 2), kPictureSize));
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setPixmap(InformationPicture(kPictureSize));

  Label1 = MakeLabel(this, "Label1", QString(), {98, 8});
  Label1->setFont(PixelFont(QStringLiteral("Impact"), 27, true));
  Label1->setText(QStringLiteral("Quadrafit"));
  Label1->adjustSize();
  Label2 = MakeLabel(this, "Label2", kDesignedVersion, {140, 37});
  Label3 = MakeLabel(this, "Label3", QString::fromUtf8(QF_RIGHTS_NOTICE), {110, 50});
  Bevel1 = MakeBevel(this, "Bevel1", {22, 72, 260, 81});
  Label4 = MakeLabel(this, "Label4", QString(), {50, 82});
  Label4->setFont(PixelFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
  Label4->setText(QStringLiteral("Email : ") + QString::fromUtf8(QF_MAKER_EMAIL));
  Label4->adjustSize();
  Label5 = MakeLabel(this, "Label5", QStringLiteral("URL : ") + QString::fromUtf8(QF_MAKER_URL),
                     {50, 96});
  Bevel2 = MakeBevel(this, "Bevel2", {22, 116, 260, 2});
  Label6 = MakeLabel(this, "Label6", QStringLiteral("変換可能画像ファイル："), {50, 123});
  Label7 = MakeLabel(this, "Label7", QStringLiteral("gif  png  jpg  jpeg  bmp  tif  tiff  ico "),
                     {50, 135});
  for (QLabel* link : {Label4, Label5}) link->installEventFilter(this);

  Button1->setFocus();
}

TF_inf::~TF_inf() {
  // A newer window may already hold the global.
  if (F_inf == this) F_inf = nullptr;
}

void TF_inf::Button1Click() { done(kClosedResult); }

void TF_inf::reject() { done(kClosedResult); }

void TF_inf::LabelClick(QLabel* label) {
  // A handler that cannot be started is not reported; the window stays.
  if (label->objectName() == QLatin1String("Label4")) {
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + QString::fromUtf8(QF_MAKER_EMAIL)));
  } else {
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(QF_MAKER_URL)));
  }
}

void TF_inf::LabelMouseEnter(QLabel* label) { SetLinkLook(label, QColor(0, 0, 255), true); }

void TF_inf::LabelMouseLeave(QLabel* label) {
  SetLinkLook(label, QApplication::palette().color(QPalette::WindowText), false);
}

bool TF_inf::eventFilter(QObject* watched, QEvent* event) {
  auto* label = qobject_cast<QLabel*>(watched);
  if (label == Label4 || label == Label5) {
    switch (event->type()) {
      case QEvent::Enter:
        LabelMouseEnter(label);
        break;
      case QEvent::Leave:
        LabelMouseLeave(label);
        break;
      case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) pressedLink_ = label;
        break;
      case QEvent::MouseButtonRelease: {
        // A click is a press and a release on the same link; the release
        // that ends a double-click follows no press and opens nothing more.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool clicked = mouse->button() == Qt::LeftButton && pressedLink_ == label &&
                             label->rect().contains(mouse->position().toPoint());
        pressedLink_ = nullptr;
        if (clicked) LabelClick(label);
        break;
      }
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TF_inf::keyPressEvent(QKeyEvent* event) {
  // No cancel button here, so Esc does nothing.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void OpenInformationWindow(QWidget* owner) { OpenInformationWindow(owner, ProgramFilePath()); }

void OpenInformationWindow(QWidget* owner, const std::filesystem::path& programFile) {
  // Watched, as closing the owner while the window is shown destroys it too.
  const QPointer<TF_inf> window = new TF_inf(owner);
  F_inf = window;
  const VersionLabel version = ReadVersionLabel(programFile);
  if (version.text) {
    window->Label2->setText(QString::fromStdU16String(*version.text));
    window->Label2->adjustSize();
  }
  if (version.showWindow) window->exec();
  // Destroyed once control is back in the event loop.
  if (window) window->deleteLater();
}

}  // namespace qf
