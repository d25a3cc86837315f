#pragma once

#include <windows.h>

#include <span>
#include <string>

namespace qf {

// A frame without a title that holds radio buttons side by side, one
// column per item, and is read and set by item index, -1 meaning that none
// is chosen. Tab reaches the chosen item (the first when none is chosen);
// the arrow keys move between the items.

// The window class of such frames, registered on first use. Its windows
// keep the font given with WM_SETFONT and hand it on to their items, which
// they lay out anew for their size, font and their window's LayoutDpi
// whenever the frame is resized or given a font.
const wchar_t* RadioGroupClass();

// Adds the items, laid out in the frame's size and font; none is chosen.
void SetRadioGroupItems(HWND group, std::span<const std::wstring> items);

HWND RadioGroupItem(HWND group, int index);  // null past the last item
int RadioGroupItemIndex(HWND group);
// An index outside the items chooses none.
void SetRadioGroupItemIndex(HWND group, int index);
// Enables or disables the frame together with its items.
void EnableRadioGroup(HWND group, bool enabled);

}  // namespace qf
