#include "ui/qt/layout_text.h"

#include "app/qt/fonts.h"

namespace qf {

QFont LayoutFont(const ControlFont& font) { return PixelFont(LayoutText(font.face), font.pixels, font.bold); }

}  // namespace qf
