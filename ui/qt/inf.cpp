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

#include "system/program_file.h"
#include "ui/qt/bevel.h"
#include "ui/information_layout.h"
#include "ui/qt/layout_text.h"
#include "ui/version_label.h"

// The picture lives in a static library: its resources need registering.
static void RegisterInformationPictures() { Q_INIT_RESOURCE(inf_pictures); }

namespace qf {

namespace {

// The picture sits inside the panel's 2-pixel frame.
constexpr int kPanelFrame = 2;

const ControlLayout& Row(int row) { return InformationWindowLayout().controls[row]; }

// Labels size themselves to their text from their designed corner.
QLabel* MakeLabel(QWidget* parent, int row) {
  const ControlLayout& layout = Row(row);
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);  // build settings and version texts are not markup
  label->setFont(LayoutFont(layout.font));
  label->setText(LayoutText(layout.text));
  label->setObjectName(LayoutText(layout.name));
  label->move(layout.place.left, layout.place.top);
  label->adjustSize();
  return label;
}

Bevel* MakeBevel(QWidget* parent, int row) {
  auto* bevel = new Bevel(parent);
  bevel->setObjectName(LayoutText(Row(row).name));
  bevel->setGeometry(LayoutRect(Row(row).place));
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
  const WindowLayout& layout = InformationWindowLayout();
  setObjectName(LayoutText(layout.name));
  setWindowTitle(LayoutText(layout.caption));
  setFixedSize(layout.client.width, layout.client.height);
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setAutoFillBackground(true);
  setFont(LayoutFont(layout.font));

  // Created first so that it is first in the keyboard order.
  Button1 = new QPushButton(LayoutText(Row(kOkButton).text), this);
  Button1->setObjectName(LayoutText(Row(kOkButton).name));
  Button1->setGeometry(LayoutRect(Row(kOkButton).place));
  connect(Button1, &QPushButton::clicked, this, &TF_inf::Button1Click);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(LayoutText(Row(kPicturePanel).name));
  Panel1->setGeometry(LayoutRect(Row(kPicturePanel).place));
  Panel1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  QPalette silver = Panel1->palette();
  silver.setColor(QPalette::Window, QColor(192, 192, 192));
  Panel1->setPalette(silver);
  Panel1->setAutoFillBackground(true);
  Image1 = new QLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  const QRect picture = QRect(QPoint(0, 0), Panel1->size())
                            .adjusted(kPanelFrame, kPanelFrame, -kPanelFrame, -kPanelFrame);
  Image1->setGeometry(picture);
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setPixmap(InformationPicture(picture.size()));

  Label1 = MakeLabel(this, kTitleLabel);
  Label2 = MakeLabel(this, kVersionLabel);
  Label3 = MakeLabel(this, kRightsLabel);
  Bevel1 = MakeBevel(this, kLinksBevel);
  Label4 = MakeLabel(this, kMailLink);
  Label5 = MakeLabel(this, kWebLink);
  Bevel2 = MakeBevel(this, kTypesGroove);
  Label6 = MakeLabel(this, kTypesHeading);
  Label7 = MakeLabel(this, kTypesLabel);
  for (QLabel* link : {Label4, Label5}) link->installEventFilter(this);

  Button1->setFocus();
}

void TF_inf::Button1Click() { done(kClosedResult); }

void TF_inf::reject() { done(kClosedResult); }

void TF_inf::LabelClick(QLabel* label) {
  // A handler that cannot be started is not reported; the window stays.
  QDesktopServices::openUrl(QUrl(LayoutText(LinkTarget(label == Label4 ? kMailLink : kWebLink))));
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
