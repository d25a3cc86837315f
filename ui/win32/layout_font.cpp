#include "ui/win32/layout_font.h"

#include "system/windows/wide_text.h"
#include "ui/dpi_scale.h"

namespace qf {

UniqueFont LayoutFont(const ControlFont& font, int dpi, bool underline) {
  return PixelFont(WideFromUtf8(font.face).c_str(), ScaledToDpi(font.pixels, dpi),
                   {.bold = font.bold,
                    .underline = underline,
                    .charset = static_cast<BYTE>(font.japanese ? SHIFTJIS_CHARSET : DEFAULT_CHARSET)});
}

}  // namespace qf
