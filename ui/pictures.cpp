#include "ui/pictures.h"

#include <QPainter>
#include <QSvgRenderer>

// The resources live in a static library, so nothing would pull them in.
static void InitPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace qf {
namespace {

QPixmap RenderPicture(const QString& resource, int size) {
  InitPictureResources();
  QSvgRenderer renderer(resource);
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  renderer.render(&painter);
  return picture;
}

}  // namespace

QPixmap LitLampPicture() { return RenderPicture(QStringLiteral(":/ui/pictures/lamp_lit.svg"), 13); }

QPixmap UnlitLampPicture() {
  return RenderPicture(QStringLiteral(":/ui/pictures/lamp_unlit.svg"), 13);
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 256}) {
    icon.addPixmap(RenderPicture(QStringLiteral(":/ui/pictures/icon.svg"), size));
  }
  return icon;
}

}  // namespace qf
