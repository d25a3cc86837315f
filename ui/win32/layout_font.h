#pragma once

#include "app/win32/gdi_objects.h"
#include "ui/window_layout.h"

namespace qf {

// A layout table's font as GDI's, at its pixel height scaled to `dpi`; a
// Japanese face is asked for with its character set, by which Windows
// finds it.
UniqueFont LayoutFont(const ControlFont& font, int dpi, bool underline = false);

}  // namespace qf
