#include "ui/win32/pictures.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "codecs/windows/wic_picture_opener.h"
#include "conversion/premultiply.h"
#include "ui/picture_resize.h"
#include "ui/win32/embedded_pictures.h"

namespace qf {

void Picture::draw(HDC dc, int left, int top) const {
  if (!bitmap_) return;
  HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ previous = SelectObject(source, bitmap_.get());
  const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // gdi32's own entry, which msimg32's AlphaBlend only forwards to.
  GdiAlphaBlend(dc, left, top, size_.cx, size_.cy, source, 0, 0, size_.cx, size_.cy, blend);
  SelectObject(source, previous);
  DeleteDC(source);
}

namespace {

Picture PictureOf(BgraRaster raster) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = raster.width;
  info.bmiHeader.biHeight = -raster.height;  // top row first, as the raster holds it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) throw std::runtime_error("no memory for a built-in picture");
  std::memcpy(bits, raster.pixels.data(), static_cast<size_t>(raster.width) * raster.height * 4);
  return Picture(std::move(bitmap), SIZE{raster.width, raster.height});
}

// Blue, green, red and alpha, darkened by alpha as AlphaBlend takes them.
BgraRaster PremultipliedRaster(std::span<const std::uint8_t> file) {
  // The program's own decoders, as for the pictures it converts.
  MemorySource bytes(file);
  const std::unique_ptr<PictureDecoder> decoder = OpenPictureWithWic(bytes);
  BgraRaster raster;
  decoder->decode(decoder->size(), raster);
  PremultiplyAlpha(raster);
  return raster;
}

Picture PictureAtSide(std::span<const PictureRendering> renderings, int side) {
  const auto bySide = [](const PictureRendering& a, const PictureRendering& b) {
    return a.side < b.side;
  };
  const PictureRendering* chosen = &*std::ranges::max_element(renderings, bySide);
  for (const PictureRendering& rendering : renderings) {
    if (rendering.side >= side && rendering.side < chosen->side) chosen = &rendering;
  }
  BgraRaster raster = PremultipliedRaster(chosen->png);
  if (chosen->side == side) return PictureOf(std::move(raster));
  // Premultiplied, so that transparent pixels lend no colour to their
  // neighbours.
  return PictureOf(ResizedByArea(raster, {side, side}));
}

}  // namespace

Picture LitLampPicture(int side) { return PictureAtSide(kLampLitRenderings, side); }

Picture UnlitLampPicture(int side) { return PictureAtSide(kLampUnlitRenderings, side); }

Picture InformationPicture(int side) { return PictureAtSide(kInformationRenderings, side); }

}  // namespace qf
