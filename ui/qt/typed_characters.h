#pragma once

#include <QString>

class QKeyEvent;

namespace qf {

// The characters that a key press types into a text field, counted the way
// Windows turns key presses into characters: Ctrl with a letter types the
// letter's control code (Ctrl+V is 22), Backspace, Enter and Esc type 8, 13
// and 27, and keys that only move or edit (arrows, Delete, Tab) type
// nothing. Any printable text that a key carries counts, whatever modifiers
// are held, because the field would insert it.
QString TypedCharacters(const QKeyEvent& event);

}  // namespace qf
