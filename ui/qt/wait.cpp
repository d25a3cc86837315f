#include "ui/qt/wait.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include "ui/progress_layout.h"
#include "ui/qt/layout_text.h"
#include "ui/window_position.h"

namespace qf {
namespace {

const ControlLayout& Row(int row) { return ProgressWindowLayout().controls[row]; }

// Labels size themselves to their text from their designed corner.
QLabel* MakeLabel(QWidget* parent, int row) {
  const ControlLayout& layout = Row(row);
  auto* label = new QLabel(LayoutText(layout.text), parent);
  label->setObjectName(LayoutText(layout.name));
  label->setFont(LayoutFont(layout.font));
  label->move(layout.place.left, layout.place.top);
  label->adjustSize();
  return label;
}

}  // namespace

TF_Progress::TF_Progress(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  const WindowLayout& layout = ProgressWindowLayout();
  setObjectName(LayoutText(layout.name));
  setFixedSize(layout.client.width, layout.client.height);
  setFont(LayoutFont(layout.font));
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(LayoutText(Row(kProgressPanel).name));
  Panel1->setGeometry(LayoutRect(Row(kProgressPanel).place));
  // Raised outer and raised inner bevel, one pixel each.
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(2);

  Label1 = MakeLabel(Panel1, kPleaseWaitLabel);
  Label2 = MakeLabel(Panel1, kStatusLabel);

  ProgressBar1 = new QProgressBar(Panel1);
  ProgressBar1->setObjectName(LayoutText(Row(kBatchBar).name));
  ProgressBar1->setGeometry(LayoutRect(Row(kBatchBar).place));
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setValue(0);

  move(ProgressWindowPosition());
}

void TF_Progress::closeEvent(QCloseEvent* event) { event->ignore(); }

QPoint ProgressWindowPosition() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {0, 0};
  const auto area = [](const QRect& r) { return ScreenArea{r.x(), r.y(), r.width(), r.height()}; };
  const ScreenPoint at =
      CentredOnScreen(ProgressWindowLayout().client, area(screen->geometry()), area(screen->availableGeometry()));
  return {at.x, at.y};
}

ProgressWindow::ProgressWindow(QWidget* owner) : window_(new TF_Progress(owner)) {}

ProgressWindow::~ProgressWindow() {
  if (!window_) return;
  // Off the screen at once; the object itself goes once control is back
  // in the event loop.
  window_->hide();
  window_->deleteLater();
}

void ProgressWindow::setBar(int maximum, int position, int step) {
  window_->ProgressBar1->setRange(0, maximum);
  window_->ProgressBar1->setValue(position);
  step_ = step;
}

// A new window that stays on top needs no raise.
void ProgressWindow::showInFront() { window_->show(); }

void ProgressWindow::repaintNow() {
  // No event loop runs during a batch: let the window system map and
  // expose the window, leave user input queued, and paint now.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  window_->repaint();
}

void ProgressWindow::setStatus(const std::string& text) {
  window_->Label2->setText(QString::fromStdString(text));
  window_->Label2->adjustSize();
}

void ProgressWindow::stepBar() {
  QProgressBar& bar = *window_->ProgressBar1;
  const int next = bar.value() + step_;
  bar.setValue(next > bar.maximum() ? bar.minimum() : next);
}

std::unique_ptr<ProgressWindow> CreateProgressWindow(QWidget* owner) {
  return std::make_unique<ProgressWindow>(owner);
}

}  // namespace qf
