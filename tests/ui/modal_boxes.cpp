#include "tests/ui/modal_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

namespace qf::test {

ModalBoxes::ModalBoxes() {
  // The timer only fires inside the nested loop of a modal box.
  QObject::connect(&timer_, &QTimer::timeout, [this] { closeActiveBox(); });
  timer_.start(10);
}

void ModalBoxes::closeActiveBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || !box->isVisible()) return;
  SeenBox seen{box->windowTitle(), box->text(), box->icon(), {}, {}, box->frameGeometry()};
  for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
  if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text();
  seen_.append(seen);
  box->done(QMessageBox::Ok);
}

}  // namespace qf::test
