#include "ui/qt/typed_characters.h"

#include <QKeyEvent>

namespace qf {

QString TypedCharacters(const QKeyEvent& event) {
  const int key = event.key();
  if (event.modifiers() & Qt::ControlModifier) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return QChar(key - Qt::Key_A + 1);
    if (key == Qt::Key_Backspace) return QChar(0x7F);
  } else {
    switch (key) {
      case Qt::Key_Backspace: return QChar(8);
      case Qt::Key_Return:
      case Qt::Key_Enter: return QChar(13);
      case Qt::Key_Escape: return QChar(27);
      default: break;
    }
  }
  // Control codes that other keys carry (Tab, Delete) are moves, not typing.
  QString typed;
  for (QChar c : event.text()) {
    if (c.category() != QChar::Other_Control) typed += c;
  }
  return typed;
}

}  // namespace qf
