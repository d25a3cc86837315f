#pragma once

#include <QList>
#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace qf::test {

// What a modal window showed before it was closed; the fields after the
// title are a message box's.
struct SeenBox {
  QString window;  // object name
  QString title;
  QRect frame;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QString defaultButton;
};

// Watches, while it exists, for modal windows: each one is read into seen()
// and closed, so that a test never waits on a box.
class ModalBoxes {
 public:
  ModalBoxes();
  const QList<SeenBox>& seen() const { return seen_; }
  void clear() { seen_.clear(); }

 private:
  void closeActiveBox();
  QTimer timer_;
  QList<SeenBox> seen_;
};

}  // namespace qf::test
