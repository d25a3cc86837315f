#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/batch_run.h"

class QCloseEvent;
class QFrame;
class QLabel;
class QProgressBar;

namespace qf {

// The small borderless window that a batch run shows, made from
// ProgressWindowLayout(). It has no behaviour of its own; the batch run
// drives its components.
class TF_Progress : public QWidget {
  Q_OBJECT

 public:
  explicit TF_Progress(QWidget* owner);

  QFrame* Panel1;
  QLabel* Label1;
  QLabel* Label2;
  QProgressBar* ProgressBar1;

 protected:
  // Only the batch run takes the window away, so that the bar stays in
  // view to the end.
  void closeEvent(QCloseEvent* event) override;
};

// The window's top-left corner: centred on the primary screen, kept inside
// the desktop's top-left edge.
QPoint ProgressWindowPosition();

// `F_Progress` as the batch run holds it: destroying the handle takes the
// window off the screen at once and releases it once control is back in
// the event loop.
class ProgressWindow final : public ProgressView {
 public:
  explicit ProgressWindow(QWidget* owner);
  ~ProgressWindow() override;
  ProgressWindow(const ProgressWindow&) = delete;
  ProgressWindow& operator=(const ProgressWindow&) = delete;

  // The window itself, for tests; null once something else destroyed it.
  TF_Progress* window() const { return window_; }

  void setBar(int maximum, int position, int step) override;
  void showInFront() override;
  void repaintNow() override;
  void setStatus(const std::string& text) override;
  // A step past the maximum starts the bar over, as Windows' PBM_STEPIT does.
  void stepBar() override;

 private:
  QPointer<TF_Progress> window_;
  int step_ = 1;
};

// Makes the progress window, owned by `owner` (null: a window of its own).
std::unique_ptr<ProgressWindow> CreateProgressWindow(QWidget* owner);

}  // namespace qf
