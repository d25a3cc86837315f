#include "ui/typed_characters.h"

#include <QKeyEvent>

namespace qf {

QString TypedCharacters(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return {};
  const int key = event.key();
  if (modifiers & Qt::ControlModifier) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return QChar(key - Qt::Key_A + 1);
    if (key == Qt::Key_Backspace) return QChar(0x7F);
    return {};
  }
  switch (key) {
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    default: break;
  }
  // Other keys that carry control codes (Tab, Delete) are moves, not typing.
  QString typed;
  for (QChar c : event.text()) {
    if (c.category() != QChar::Other_Control) typed += c;
  }
  return typed;
}

}  // namespace qf
