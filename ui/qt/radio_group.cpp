#include "ui/qt/radio_group.h"

#include <QRadioButton>

namespace qf {

RadioGroup::RadioGroup(const QStringList& items, QWidget* parent) : QGroupBox(parent) {
  setFocusPolicy(Qt::NoFocus);  // the chosen button takes the focus instead
  for (const QString& text : items) {
    auto* button = new QRadioButton(text, this);
    items_.append(button);
  }
}

int RadioGroup::itemIndex() const {
  for (int i = 0; i < count(); ++i) {
    if (items_[i]->isChecked()) return i;
  }
  return -1;
}

void RadioGroup::setItemIndex(int index) {
  // Exclusive buttons refuse to be cleared, so the group lets go while
  // the new choice is made.
  for (int i = 0; i < count(); ++i) {
    items_[i]->setAutoExclusive(false);
    items_[i]->setChecked(i == index);
    items_[i]->setAutoExclusive(true);
  }
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  // Equal columns inside the frame, each button centred in the height.
  const QRect area = contentsRect().adjusted(3, 0, 0, 0);
  const int columnWidth = area.width() / qMax(1, count());
  for (int i = 0; i < count(); ++i) {
    const int height = items_[i]->sizeHint().height();
    items_[i]->setGeometry(area.left() + i * columnWidth, (this->height() - height) / 2,
                           columnWidth, height);
  }
}

}  // namespace qf
