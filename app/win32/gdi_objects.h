#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>

namespace qf {

// Owners of GDI objects: each deletes its font or bitmap when it goes.
struct GdiObjectDeleter {
  void operator()(void* object) const { DeleteObject(static_cast<HGDIOBJ>(object)); }
};
using UniqueFont = std::unique_ptr<std::remove_pointer_t<HFONT>, GdiObjectDeleter>;
using UniqueBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, GdiObjectDeleter>;

struct FontLook {
  bool bold = false;
  bool underline = false;
  BYTE charset = DEFAULT_CHARSET;
};

// `face` with a character height of `pixels`, as the window layouts give
// font sizes.
UniqueFont PixelFont(const wchar_t* face, int pixels, FontLook look = {});

}  // namespace qf
