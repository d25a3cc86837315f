#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>

namespace qf {

// A window's invisible store of same-sized pictures, drawn by index.
class ImageList : public QObject {
  Q_OBJECT

 public:
  ImageList(QList<QPixmap> images, QObject* parent)
      : QObject(parent), images_(std::move(images)) {}

  const QPixmap& image(int index) const { return images_.at(index); }
  int count() const { return static_cast<int>(images_.size()); }

 private:
  QList<QPixmap> images_;
};

}  // namespace qf
