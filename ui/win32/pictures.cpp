#include "ui/win32/pictures.h"

#include <cstring>
#include <stdexcept>

#include "codecs/windows/wic_picture_opener.h"
#include "conversion/premultiply.h"
#include "ui/win32/embedded_pictures.h"

namespace qf {

void Picture::draw(HDC dc, int left, int top) const {
  HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ previous = SelectObject(source, bitmap_.get());
  const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  // gdi32's own entry, which msimg32's AlphaBlend only forwards to.
  GdiAlphaBlend(dc, left, top, size_.cx, size_.cy, source, 0, 0, size_.cx, size_.cy, blend);
  SelectObject(source, previous);
  DeleteDC(source);
}

Picture DecodePicture(std::span<const std::uint8_t> file) {
  // The program's own decoders, as for the pictures it converts.
  const std::unique_ptr<PictureDecoder> decoder = OpenPictureWithWic(file);
  BgraRaster raster;
  decoder->decode(decoder->size(), raster);
  // AlphaBlend takes the colours darkened by their alpha.
  PremultiplyAlpha(raster);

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

Picture LitLampPicture() { return DecodePicture(kLampLitPng); }

Picture UnlitLampPicture() { return DecodePicture(kLampUnlitPng); }

Picture InformationPicture() { return DecodePicture(kInformationPng); }

}  // namespace qf
