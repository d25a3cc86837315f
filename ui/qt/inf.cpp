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
#include <optional>

#include "system/program_file.h"
#include "ui/information_layout.h"
#include "ui/qt/bevel.h"
#include "ui/qt/layout_text.h"

// The picture lives in a static library: its resources need registering.
static void RegisterInformationPictures() { Q_INIT_RESOURCE(inf_pictures); }

namespace qf {
namespace {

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

std::optional<DialogKey> DialogKeyOf(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Escape:
      return DialogKey::kEscape;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return DialogKey::kEnter;
    case Qt::Key_Space:
      return DialogKey::kSpace;
    default:
      return std::nullopt;
  }
}

}  // namespace

TF_inf::TF_inf(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      presenter_(*this) {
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
  connect(Button1, &QPushButton::clicked, this, [this] { presenter_.okClicked(); });
  Button1->installEventFilter(this);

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
                            .adjusted(kPicturePanelFrame, kPicturePanelFrame, -kPicturePanelFrame, -kPicturePanelFrame);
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

void TF_inf::reject() { presenter_.closeBoxClicked(); }

int TF_inf::linkRow(const QObject* widget) const {
  if (widget == Label4) return kMailLink;
  if (widget == Label5) return kWebLink;
  return -1;
}

bool TF_inf::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Button1 && event->type() == QEvent::KeyPress) {
    const auto key = DialogKeyOf(*static_cast<QKeyEvent*>(event));
    if (key && presenter_.keyPressed(*key, kOkButton)) return true;
  }
  const int link = linkRow(watched);
  if (link >= 0) {
    auto* label = static_cast<QLabel*>(watched);
    switch (event->type()) {
      case QEvent::Enter:
        presenter_.linkEntered(link);
        break;
      case QEvent::Leave:
        presenter_.linkLeft(link);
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
        if (clicked) presenter_.linkClicked(link);
        break;
      }
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TF_inf::keyPressEvent(QKeyEvent* event) {
  const auto key = DialogKeyOf(*event);
  if (key && presenter_.keyPressed(*key, focusWidget() == Button1 ? kOkButton : -1)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TF_inf::setVersionText(const std::u16string& text) {
  Label2->setText(QString::fromStdU16String(text));
  Label2->adjustSize();
}

void TF_inf::showLinkLit(int link, bool lit) {
  QLabel* label = link == kMailLink ? Label4 : Label5;
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText,
                   lit ? QColor(0, 0, 255) : QApplication::palette().color(QPalette::WindowText));
  label->setPalette(palette);
  QFont font = label->font();  // face and size stay
  font.setBold(false);
  font.setItalic(false);
  font.setStrikeOut(false);
  font.setUnderline(lit);
  label->setFont(font);
}

void TF_inf::openLink(std::string_view target, bool) {
  QDesktopServices::openUrl(QUrl(LayoutText(target)));
}

void TF_inf::endShowing(int result) { done(result); }

void OpenInformationWindow(QWidget* owner) { OpenInformationWindow(owner, ProgramFilePath()); }

void OpenInformationWindow(QWidget* owner, const std::filesystem::path& programFile) {
  // Watched, as closing the owner while the window is shown destroys it too.
  const QPointer<TF_inf> window = new TF_inf(owner);
  if (window->presenter().open(programFile)) window->exec();
  // Destroyed once control is back in the event loop.
  if (window) window->deleteLater();
}

}  // namespace qf
