#include "codecs/posix/libtiff_decoder.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <exception>
#include <vector>

#include "base/app_error.h"
#include "codecs/row_bands.h"
#include "system/memory_budget.h"

namespace qf {

namespace {

// The file as libtiff reads it, from the source as it goes: not mapped,
// so that libtiff reads a long strip in pieces as its rows are asked for.
class SourceFile {
 public:
  explicit SourceFile(ByteSource& source) : file_(source) {}

  static tmsize_t Read(thandle_t self, void* destination, tmsize_t length) {
    auto& file = *static_cast<SourceFile*>(self);
    // libtiff is C: a failure to read waits here until it has returned.
    try {
      const std::size_t count =
          file.at_ >= file.size() ? 0
                                  : file.file_.readAt(file.at_, {static_cast<std::uint8_t*>(destination),
                                                                 static_cast<std::size_t>(length)});
      file.at_ += count;
      return static_cast<tmsize_t>(count);
    } catch (...) {
      file.failure_ = std::current_exception();
      return -1;
    }
  }
  static tmsize_t Write(thandle_t, void*, tmsize_t) { return -1; }
  static toff_t Seek(thandle_t self, toff_t offset, int whence) {
    auto& file = *static_cast<SourceFile*>(self);
    std::uint64_t base = 0;
    if (whence == SEEK_CUR) base = file.at_;
    if (whence == SEEK_END) base = file.size();
    file.at_ = base + offset;
    return file.at_;
  }
  static int Close(thandle_t) { return 0; }
  static toff_t Size(thandle_t self) { return static_cast<SourceFile*>(self)->size(); }
  static int NotMapped(thandle_t, void**, toff_t*) { return 0; }
  static void Unmap(thandle_t, void*, toff_t) {}

  // Throws what a read met, if anything.
  void rethrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  std::uint64_t size() const { return file_.source().size(); }

  BufferedReader file_;
  std::uint64_t at_ = 0;
  std::exception_ptr failure_;
};

// libtiff's messages are for a console; a failed call is what counts.
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct TiffClose {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

template <class T>
T Field(TIFF* tiff, ttag_t tag) {
  T value{};
  TIFFGetFieldDefaulted(tiff, tag, &value);
  return value;
}

bool CompressionStreams(std::uint16_t compression) {
  return compression == COMPRESSION_NONE || compression == COMPRESSION_LZW ||
         compression == COMPRESSION_ADOBE_DEFLATE || compression == COMPRESSION_DEFLATE ||
         compression == COMPRESSION_PACKBITS;
}

}  // namespace

struct LibtiffDecoder::Session {
  explicit Session(ByteSource& source) : file(source) {}

  SourceFile file;
  std::unique_ptr<TIFF, TiffClose> tiff;
  PixelSize size;
  int samples = 0;  // 3 for RGB, 1 for grey
  bool tiled = false;
  std::uint32_t tileWidth = 0, tileHeight = 0;
  std::vector<std::uint8_t> samplesIn;  // a row, or a row of tiles

  // False for a layout left to Qt.
  bool takes() {
    TIFF* t = tiff.get();
    const auto bits = Field<std::uint16_t>(t, TIFFTAG_BITSPERSAMPLE);
    const auto perPixel = Field<std::uint16_t>(t, TIFFTAG_SAMPLESPERPIXEL);
    const auto photometric = Field<std::uint16_t>(t, TIFFTAG_PHOTOMETRIC);
    const auto format = Field<std::uint16_t>(t, TIFFTAG_SAMPLEFORMAT);
    const auto planes = Field<std::uint16_t>(t, TIFFTAG_PLANARCONFIG);
    std::uint16_t extraCount = 0;
    std::uint16_t* extra = nullptr;
    TIFFGetFieldDefaulted(t, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    const bool rgb = photometric == PHOTOMETRIC_RGB && perPixel == 3;
    const bool grey = photometric == PHOTOMETRIC_MINISBLACK && perPixel == 1;
    if (bits != 8 || !(rgb || grey) || format != SAMPLEFORMAT_UINT || planes != PLANARCONFIG_CONTIG ||
        extraCount != 0 || !CompressionStreams(Field<std::uint16_t>(t, TIFFTAG_COMPRESSION))) {
      return false;
    }
    samples = perPixel;
    size = {static_cast<int>(Field<std::uint32_t>(t, TIFFTAG_IMAGEWIDTH)),
            static_cast<int>(Field<std::uint32_t>(t, TIFFTAG_IMAGELENGTH))};
    if (size.width <= 0 || size.height <= 0) return false;
    tiled = TIFFIsTiled(t) != 0;
    if (tiled) {
      tileWidth = Field<std::uint32_t>(t, TIFFTAG_TILEWIDTH);
      tileHeight = Field<std::uint32_t>(t, TIFFTAG_TILELENGTH);
      if (tileWidth == 0 || tileHeight == 0) return false;
    }
    return true;
  }

  // The most rows held at once besides the band: a row of tiles.
  int rowsHeld() const { return tiled ? static_cast<int>(std::min<std::uint32_t>(tileHeight, size.height)) : 1; }

  void prepareSamples() {
    const std::uint64_t bytes = tiled ? std::uint64_t{TIFFTileSize64(tiff.get())} *
                                            ((static_cast<std::uint64_t>(size.width) + tileWidth - 1) / tileWidth)
                                      : TIFFScanlineSize64(tiff.get());
    if (bytes == 0) throw AppError(Failure::kBadPicture);
    if (bytes > MemoryBudgetBytes()) throw AppError(Failure::kOutOfResources);
    samplesIn.resize(bytes);
  }

  // Row `y` into `out`, 4 bytes a pixel: read from its strip, or gathered
  // from the row of tiles, which is read when `y` is its first row.
  void convertRow(std::uint32_t y, std::uint8_t* out) {
    TIFF* t = tiff.get();
    if (!tiled) {
      if (TIFFReadScanline(t, samplesIn.data(), y, 0) < 0) failed();
      convertRun(samplesIn.data(), out, size.width);
      return;
    }
    const std::size_t tileBytes = static_cast<std::size_t>(TIFFTileSize64(t));
    const auto width = static_cast<std::uint32_t>(size.width);
    if (y % tileHeight == 0) {
      for (std::uint32_t x = 0, i = 0; x < width; x += tileWidth, ++i) {
        if (TIFFReadTile(t, samplesIn.data() + i * tileBytes, x, y, 0, 0) < 0) failed();
      }
    }
    const std::size_t rowInTile = y % tileHeight;
    for (std::uint32_t x = 0, i = 0; x < width; x += tileWidth, ++i) {
      const int count = static_cast<int>(std::min(tileWidth, width - x));
      convertRun(samplesIn.data() + i * tileBytes + rowInTile * tileWidth * samples, out + std::size_t{4} * x, count);
    }
  }

  // A row that libtiff could not read: the file's fault, or the system's.
  [[noreturn]] void failed() const {
    file.rethrowFailure();
    throw AppError(Failure::kBadPicture);
  }

  void convertRun(const std::uint8_t* in, std::uint8_t* out, int count) const {
    if (samples == 3) {
      for (int x = 0; x < count; ++x, in += 3, out += 4) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = 255;
      }
    } else {
      for (int x = 0; x < count; ++x, ++in, out += 4) {
        out[0] = out[1] = out[2] = *in;
        out[3] = 255;
      }
    }
  }
};

std::unique_ptr<PictureDecoder> LibtiffDecoder::Open(ByteSource& source) {
  auto session = std::make_unique<Session>(source);
  std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(), TIFFOpenOptionsFree);
  if (!options) throw AppError(Failure::kOutOfResources);
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), Quiet, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), Quiet, nullptr);
  TIFFOpenOptionsSetMaxSingleMemAlloc(
      options.get(), static_cast<tmsize_t>(std::min<std::uint64_t>(MemoryBudgetBytes(), 0x7FFFFFFFFFFFFFFF)));
  session->tiff.reset(TIFFClientOpenExt("picture", "r", &session->file, SourceFile::Read, SourceFile::Write,
                                        SourceFile::Seek, SourceFile::Close, SourceFile::Size, SourceFile::NotMapped,
                                        SourceFile::Unmap, options.get()));
  if (!session->tiff) {
    session->file.rethrowFailure();
    return nullptr;
  }
  if (!session->takes()) return nullptr;
  return std::unique_ptr<PictureDecoder>(new LibtiffDecoder(std::move(session)));
}

LibtiffDecoder::LibtiffDecoder(std::unique_ptr<Session> session) : session_(std::move(session)) {}
LibtiffDecoder::~LibtiffDecoder() = default;

PixelSize LibtiffDecoder::size() const { return session_->size; }

int LibtiffDecoder::rowsHeldInBands() const {
  return std::min(kRowsPerBand, session_->size.height) + session_->rowsHeld();
}

void LibtiffDecoder::decode(PixelSize /*atLeast*/, BgraRaster& out) {
  IgnoreRows whole;
  decodeRows(out, whole, session_->size.height);
}

void LibtiffDecoder::decodeInBands(PixelSize /*atLeast*/, BgraRaster& buffer, RowReceiver& receiver) {
  decodeRows(buffer, receiver, kRowsPerBand);
}

void LibtiffDecoder::decodeRows(BgraRaster& rows, RowReceiver& receiver, int rowsPerBand) {
  Session& session = *session_;
  session.prepareSamples();
  RowBands bands(rows, receiver, session.size, false, rowsPerBand);
  while (!bands.done()) {
    session.convertRow(static_cast<std::uint32_t>(bands.nextRow()), bands.next());
    bands.filled(1);
  }
}

}  // namespace qf
