#include "ui/win32/pictures.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <stdexcept>

#include "ui/win32/embedded_pictures.h"

namespace qf {
namespace {

using Microsoft::WRL::ComPtr;

void Check(HRESULT result) {
  if (FAILED(result)) throw std::runtime_error("a built-in picture does not decode");
}

}  // namespace

void Picture::draw(HDC dc, int left, int top) const {
  HDC source = CreateCompatibleDC(dc);
  const HGDIOBJ previous = SelectObject(source, bitmap_.get());
  const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(dc, left, top, size_.cx, size_.cy, source, 0, 0, size_.cx, size_.cy, blend);
  SelectObject(source, previous);
  DeleteDC(source);
}

Picture DecodePicture(std::span<const std::uint8_t> file) {
  ComPtr<IWICImagingFactory> factory;
  Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                         IID_PPV_ARGS(&factory)));
  ComPtr<IWICStream> stream;
  Check(factory->CreateStream(&stream));
  Check(stream->InitializeFromMemory(const_cast<BYTE*>(file.data()),
                                     static_cast<DWORD>(file.size())));
  ComPtr<IWICBitmapDecoder> decoder;
  Check(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                         &decoder));
  ComPtr<IWICBitmapFrameDecode> frame;
  Check(decoder->GetFrame(0, &frame));
  // Premultiplied, as AlphaBlend takes it.
  ComPtr<IWICBitmapSource> premultiplied;
  Check(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame.Get(), &premultiplied));
  UINT width = 0;
  UINT height = 0;
  Check(premultiplied->GetSize(&width, &height));

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top row first, as WIC gives it
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap) throw std::runtime_error("no memory for a built-in picture");
  const UINT stride = width * 4;
  Check(premultiplied->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits)));
  return Picture(std::move(bitmap), SIZE{static_cast<LONG>(width), static_cast<LONG>(height)});
}

Picture LitLampPicture() { return DecodePicture(kLampLitPng); }

Picture UnlitLampPicture() { return DecodePicture(kLampUnlitPng); }

Picture InformationPicture() { return DecodePicture(kInformationPng); }

}  // namespace qf
