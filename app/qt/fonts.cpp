#include "app/qt/fonts.h"

#include <QFont>
#include <QStringList>

namespace qf {

void InstallFontSubstitutes() {
  // The Japanese face comes last so that Latin text keeps its own face and
  // kana and kanji still find glyphs.
  QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                             {QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic")});
  QFont::insertSubstitutions(QStringLiteral("Impact"),
                             {QStringLiteral("DejaVu Sans Condensed"),
                              QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("IPAPGothic")});
  QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"),
                             {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
}

QFont PixelFont(const QString& face, int pixels, bool bold) {
  QFont font(face);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace qf
