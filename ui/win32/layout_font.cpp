#include "ui/win32/layout_font.h"

#include "system/windows/wide_text.h"

namespace qf {

UniqueFont LayoutFont(const ControlFont& font, bool underline) {
  return PixelFont(WideFromUtf8(font.face).c_str(), font.pixels,
                   {.bold = font.bold,
                    .underline = underline,
                    .charset = static_cast<BYTE>(font.japanese ? SHIFTJIS_CHARSET : DEFAULT_CHARSET)});
}

}  // namespace qf
