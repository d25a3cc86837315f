#include "app/qt/fonts.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace qf {
namespace {

// The build cuts the windows' Japanese characters out of a free Japanese
// font and puts them beside the program, so that the fixed texts draw on a
// machine without one. Empty when the file is not there.
QString BundledJapaneseFamily() {
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFont(QCoreApplication::applicationDirPath() +
                                                     QStringLiteral("/fonts/QuadrafitGothic.ttf"));
    return QFontDatabase::applicationFontFamilies(id).value(0);
  }();
  return family;
}

}  // namespace

void InstallFontSubstitutes() {
  // An installed Japanese face comes first, as it has every character a
  // file name may hold; the bundled one has only the fixed texts'.
  QStringList japanese = {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
  if (const QString bundled = BundledJapaneseFamily(); !bundled.isEmpty()) japanese << bundled;
  // The Japanese faces come last so that Latin text keeps its own face and
  // kana and kanji still find glyphs.
  QFont::insertSubstitutions(QStringLiteral("Tahoma"), QStringList{QStringLiteral("DejaVu Sans")} + japanese);
  QFont::insertSubstitutions(QStringLiteral("Impact"),
                             QStringList{QStringLiteral("DejaVu Sans Condensed"),
                                         QStringLiteral("Nimbus Sans Narrow")} +
                                 japanese);
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), japanese);
  // Message boxes and tooltips draw in the application's default face.
  QFont::insertSubstitutions(QGuiApplication::font().family(), japanese);
}

QFont PixelFont(const QString& face, int pixels, bool bold) {
  QFont font(face);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace qf
