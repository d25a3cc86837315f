#include "app/win32/gdi_objects.h"

namespace qf {

UniqueFont PixelFont(const wchar_t* face, int pixels, FontLook look) {
  // A negative height asks for the character height rather than the cell's.
  return UniqueFont(CreateFontW(-pixels, 0, 0, 0, look.bold ? FW_BOLD : FW_NORMAL, FALSE,
                                look.underline, FALSE, look.charset, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face));
}

}  // namespace qf
