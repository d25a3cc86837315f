#include "ui/qt/pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

// The resources live in a static library, so nothing would pull them in.
static void InitPictureResources() { Q_INIT_RESOURCE(pictures); }

namespace qf {
namespace {

// `ratio` device pixels per pixel keep a small picture sharp on a scaled
// screen.
QPixmap RenderPicture(const QString& resource, int size, qreal ratio = 1.0) {
  InitPictureResources();
  QSvgRenderer renderer(resource);
  QPixmap picture(QSize(size, size) * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  renderer.render(&painter, QRectF(0, 0, size, size));
  return picture;
}

QPixmap RenderLamp(const QString& resource) {
  return RenderPicture(resource, 13, qApp ? qApp->devicePixelRatio() : 1.0);
}

}  // namespace

QPixmap LitLampPicture() { return RenderLamp(QStringLiteral(":/ui/pictures/lamp_lit.svg")); }

QPixmap UnlitLampPicture() { return RenderLamp(QStringLiteral(":/ui/pictures/lamp_unlit.svg")); }

QIcon ProgramIcon() {
  // Qt's SVG icon engine draws each size only when a window asks for it:
  // drawing them all up front cost a batch more time at start than
  // creating every window.
  InitPictureResources();
  return QIcon(QStringLiteral(":/ui/pictures/icon.svg"));
}

}  // namespace qf
