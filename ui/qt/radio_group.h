#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QRadioButton;

namespace qf {

// A frame of radio buttons side by side, one column per item, chosen by
// index; -1 means that none is chosen.
class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroup(const QStringList& items, QWidget* parent);

  int itemIndex() const;
  // Indexes outside the items choose none.
  void setItemIndex(int index);
  QRadioButton* item(int index) const { return items_.at(index); }
  int count() const { return static_cast<int>(items_.size()); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QList<QRadioButton*> items_;
};

}  // namespace qf
