#pragma once

#include <QWidget>

namespace qf {

// A lowered outline: shadow along the top and left, highlight along the
// bottom and right. Two pixels high it reads as a groove.
class Bevel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qf
