#include "app/qt/wait.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>

#include "app/qt/fonts.h"
#include "base/messages.h"

namespace qf {

TF_Progress* F_Progress = nullptr;

namespace {

QString MessageText(Notice notice) {
  const std::string_view text = MessageOf(notice);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int kClientWidth = 242;
constexpr int kClientHeight = 76;

QFont JapaneseFont(int pixelHeight) { return PixelFont(QStringLiteral("ＭＳ Ｐゴシック"), pixelHeight); }

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(at);
  return label;
}

// Windows' PBM_STEPIT: a step past the maximum starts the bar over from
// the beginning of its range.
void StepWithWrap(QProgressBar& bar, int step) {
  const int next = bar.value() + step;
  bar.setValue(next > bar.maximum() ? bar.minimum() : next);
}

class ProgressWindowHandle final : public ProgressView {
 public:
  explicit ProgressWindowHandle(TF_Progress* window) : window_(window), step_(1) {
    F_Progress = window;
  }
  ~ProgressWindowHandle() override {
    if (F_Progress == window_) F_Progress = nullptr;
    if (!window_) return;
    // Off the screen at once; the object itself goes once control is
    // back in the event loop.
    window_->hide();
    window_->deleteLater();
  }

  void setBar(int maximum, int position, int step) override {
    window_->ProgressBar1->setRange(0, maximum);
    window_->ProgressBar1->setValue(position);
    step_ = step;
  }
  // A new window that stays on top needs no raise.
  void showInFront() override { window_->show(); }
  void repaintNow() override {
    // No event loop runs during a batch: let the window system map and
    // expose the window, leave user input queued, and paint now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    window_->repaint();
  }
  void setStatus(const std::string& text) override {
    window_->Label2->setText(QString::fromStdString(text));
    window_->Label2->adjustSize();
  }
  void stepBar() override { StepWithWrap(*window_->ProgressBar1, step_); }

 private:
  QPointer<TF_Progress> window_;
  int step_;
};

}  // namespace

TF_Progress::TF_Progress(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("F_Progress"));
  setFixedSize(kClientWidth, kClientHeight);
  setFont(JapaneseFont(12));
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(0, 0, kClientWidth, kClientHeight);
  // Raised outer and raised inner bevel, one pixel each.
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(2);

  Label1 = MakeLabel(Panel1, "Label1", MessageText(Notice::kPleaseWait),
                     {26, 16});
  Label1->adjustSize();

  Label2 = MakeLabel(Panel1, "Label2", MessageText(Notice::kConverting), {13, 37});
  Label2->setFont(JapaneseFont(9));
  Label2->adjustSize();

  ProgressBar1 = new QProgressBar(Panel1);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(13, 48, 217, 15);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setValue(0);

  move(ProgressWindowPosition());
}

void TF_Progress::closeEvent(QCloseEvent* event) { event->ignore(); }

QPoint ProgressWindowPosition() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {0, 0};
  const QRect whole = screen->geometry();
  const QRect desktop = screen->availableGeometry();
  const int left = whole.x() + (whole.width() - kClientWidth) / 2;
  const int top = whole.y() + (whole.height() - kClientHeight) / 2;
  return {std::max(left, desktop.left()), std::max(top, desktop.top())};
}

std::unique_ptr<ProgressView> CreateProgressWindow(QWidget* owner) {
  return std::make_unique<ProgressWindowHandle>(new TF_Progress(owner));
}

}  // namespace qf
