#pragma once

#include <windows.h>

namespace qf {

class Picture;

// A flat toggle button: no caption, one picture centred, a frame only
// while the mouse is over it or while it is down. It never takes the
// keyboard focus. Each click flips it between up and down and then tells
// the parent with WM_COMMAND / BN_CLICKED, as a button does. BM_GETCHECK
// and BM_SETCHECK read and set the state without a click (BST_CHECKED is
// down); BM_CLICK clicks it.
// The window class of such buttons, registered on first use.
const wchar_t* SpeedButtonClass();

// The picture the button shows; null shows none. The picture must outlive
// the button or be replaced first.
void SetSpeedButtonPicture(HWND button, const Picture* picture);

}  // namespace qf
