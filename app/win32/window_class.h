#pragma once

#include <windows.h>

namespace qf {

// Registers one of the program's window classes on first use; later calls
// for the same name do nothing. `background` null: the window paints all
// of itself. Throws std::runtime_error when the system refuses.
void RegisterWindowClass(const wchar_t* name, WNDPROC procedure, HBRUSH background = nullptr,
                         HICON icon = nullptr);

}  // namespace qf
