#pragma once

#include <QList>
#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace qf::test {

// What a modal message box showed before it was closed.
struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  QString defaultButton;
  QRect frame;
};

// Watches, while it exists, for modal message boxes: each one is read into
// seen() and closed as its default button would close it, so that a test
// never waits on a box.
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
