#pragma once

#include <QWidget>
#include <memory>

#include "app/batch_run.h"

class QCloseEvent;
class QFrame;
class QLabel;
class QProgressBar;

namespace qf {

// F_Progress: the small borderless window that a batch run shows. It has
// no behaviour of its own; the batch run drives its components.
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

extern TF_Progress* F_Progress;

// The window's top-left corner: centred on the primary screen, kept inside
// the desktop's top-left edge.
QPoint ProgressWindowPosition();

// Creates F_Progress, owned by `owner`; destroying the returned handle
// releases the window.
std::unique_ptr<ProgressView> CreateProgressWindow(QWidget* owner);

}  // namespace qf
