#include "tests/ui/qt/modal_boxes.h"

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
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible()) return;
  SeenBox seen;
  seen.window = modal->objectName();
  seen.title = modal->windowTitle();
  seen.frame = modal->frameGeometry();
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text();
  }
  seen_.append(seen);
  // Any other modal window is closed too, so that no test can hang on one.
  modal->close();
}

}  // namespace qf::test
