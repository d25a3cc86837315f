#include "codecs/png_decoder.h"

#include <spng.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <utility>

#include "base/app_error.h"
#include "codecs/picture_budget.h"
#include "codecs/raster_alpha.h"
#include "codecs/row_bands.h"
#include "system/memory_budget.h"

namespace qf {

namespace {

// Metadata is never used, so a chunk may cost little: a text or profile
// claiming more is skipped if stored, refused if compressed.
constexpr std::size_t kChunkLimit = std::size_t{8} << 20;
constexpr std::size_t kChunkCacheLimit = std::size_t{32} << 20;

// libspng's error kinds that mean "too large for us" rather than bad data.
Failure FailureOf(int spngError) {
  switch (spngError) {
    case SPNG_EMEM:
    case SPNG_EOVERFLOW:
    case SPNG_EUSER_WIDTH:
    case SPNG_EUSER_HEIGHT:
    case SPNG_ECHUNK_LIMITS:
      return Failure::kOutOfResources;
    default:
      return Failure::kBadPicture;
  }
}

void Check(int spngError) {
  if (spngError != 0) throw AppError(FailureOf(spngError));
}

struct ContextFree {
  void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

// The file as libspng reads it: the picture's bytes, less every eXIf
// chunk. The program uses no metadata, and libspng 0.7 takes an empty eXIf
// for a chunk past its limits, which would refuse a sound picture as too
// large.
class WithoutExif {
 public:
  explicit WithoutExif(ByteSource& source) : file_(source), size_(source.size()) {}

  static int Read(spng_ctx* /*context*/, void* self, void* destination, std::size_t length) {
    auto& file = *static_cast<WithoutExif*>(self);
    // libspng is C: a failure to read waits here until it has returned.
    try {
      return file.read(static_cast<std::uint8_t*>(destination), length);
    } catch (...) {
      file.failure_ = std::current_exception();
      return SPNG_IO_ERROR;
    }
  }

  // Throws what a read met, if anything.
  void rethrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  static constexpr std::uint64_t kSignatureBytes = 8;
  static constexpr std::uint64_t kChunkFrameBytes = 12;  // length, type, CRC

  int read(std::uint8_t* destination, std::size_t length) {
    while (length > 0) {
      if (at_ == chunkEnd_) enterChunk();
      const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, chunkEnd_ - at_));
      const std::size_t count = wanted == 0 ? 0 : file_.readAt(at_, {destination, wanted});
      if (count == 0) return SPNG_IO_EOF;
      at_ += count;
      destination += count;
      length -= count;
    }
    return 0;
  }

  // At a chunk's start: skips it whole if it is an eXIf, and notes where the
  // chunk served next ends. A cut-off or unreadable chunk runs to the end.
  void enterChunk() {
    std::uint8_t head[8];
    while (size_ - at_ >= 8 && file_.readAt(at_, head) == 8) {
      const std::uint64_t chunkBytes =
          kChunkFrameBytes + (std::uint64_t{head[0]} << 24 | std::uint64_t{head[1]} << 16 |
                              std::uint64_t{head[2]} << 8 | head[3]);
      const bool exif = std::equal(head + 4, head + 8, "eXIf");
      if (!exif || chunkBytes > size_ - at_) {
        chunkEnd_ = at_ + std::min(chunkBytes, size_ - at_);
        return;
      }
      at_ += chunkBytes;
    }
    chunkEnd_ = size_;
  }

  BufferedReader file_;
  std::uint64_t size_;
  std::uint64_t at_ = 0;
  std::uint64_t chunkEnd_ = std::min(kSignatureBytes, size_);  // the signature is served as one piece
  std::exception_ptr failure_;
};

// libspng gives R, G, B, A; the raster holds B, G, R, A. Whole pixels are
// moved as 32-bit words so that the compiler can do many at once.
void SwapRedAndBlue(std::uint8_t* pixel, std::size_t count) {
  static_assert(std::endian::native == std::endian::little, "the word's low byte is the first one");
  for (std::size_t i = 0; i < count; ++i, pixel += 4) {
    std::uint32_t rgba;
    std::memcpy(&rgba, pixel, 4);
    rgba = (rgba & 0xFF00FF00u) | (rgba >> 16 & 0xFFu) | (rgba & 0xFFu) << 16;
    std::memcpy(pixel, &rgba, 4);
  }
}

}  // namespace

struct PngDecoder::Session {
  WithoutExif file;  // outlives the context that reads it
  Context context;
  spng_ihdr header{};

  explicit Session(ByteSource& source) : file(source), context(spng_ctx_new(0)) {
    if (!context) throw AppError(Failure::kOutOfResources);
    spng_ctx* c = context.get();
    check(spng_set_png_stream(c, WithoutExif::Read, &file));
    // One side may be as long as the budget allows a one-pixel-high picture;
    // the area is checked against the budget once the header is read.
    const std::uint32_t side = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(MemoryBudgetBytes() / 4, 0x7FFFFFFF));
    check(spng_set_image_limits(c, side, side));
    check(spng_set_chunk_limits(c, kChunkLimit, kChunkCacheLimit));
    // A damaged image chunk is a bad picture; damaged metadata is ignored.
    check(spng_set_crc_action(c, SPNG_CRC_ERROR, SPNG_CRC_DISCARD));
    check(spng_get_ihdr(c, &header));
  }

  bool interlaced() const { return header.interlace_method != SPNG_INTERLACE_NONE; }

  bool mayBeTranslucent() {
    spng_trns transparency{};
    return header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
           header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA ||
           spng_get_trns(context.get(), &transparency) == 0;
  }

  // Rows arrive in file order; an interlaced image's passes each fill their
  // own pixels of the rows, so that one is decoded whole and its colours
  // are swapped once all passes have come.
  void decodeWhole(BgraRaster& out) {
    CheckPictureFitsBudget(header.width, header.height);
    std::uint8_t* pixels = PrepareRaster(out, static_cast<int>(header.width), static_cast<int>(header.height));
    startDecoding();
    const std::size_t rowBytes = std::size_t{4} * header.width;
    int status = 0;
    while (status == 0) {
      spng_row_info row{};
      check(spng_get_row_info(context.get(), &row));
      status = decodeRow(pixels + rowBytes * row.row_num, rowBytes);
    }
    SwapRedAndBlue(pixels, std::size_t{header.width} * header.height);
    checkTrailer();
  }

  // The rows of a picture that is not interlaced, one after the other into
  // `bands`.
  void decodeRows(RowBands& bands) {
    startDecoding();
    const std::size_t rowBytes = std::size_t{4} * header.width;
    while (!bands.done()) {
      std::uint8_t* row = bands.next();
      const int status = decodeRow(row, rowBytes);
      SwapRedAndBlue(row, header.width);
      bands.filled(1);
      if (status == SPNG_EOI && !bands.done()) throw AppError(Failure::kBadPicture);
    }
    checkTrailer();
  }

 private:
  // Throws for a libspng error, or for the read failure behind one.
  void check(int spngError) const {
    if (spngError == 0) return;
    file.rethrowFailure();
    Check(spngError);
  }

  void startDecoding() {
    check(spng_decode_image(context.get(), nullptr, 0, SPNG_FMT_RGBA8,
                            SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE));
  }

  // 0 while rows follow, SPNG_EOI after the last; throws on bad data.
  int decodeRow(std::uint8_t* row, std::size_t rowBytes) {
    const int status = spng_decode_row(context.get(), row, rowBytes);
    if (status != 0 && status != SPNG_EOI) check(status);
    return status;
  }

  // The chunks after the last row are read for their checksums, without
  // inflating; a file cut off among them still holds every row.
  void checkTrailer() {
    const int trailer = spng_decode_chunks(context.get());
    if (trailer != SPNG_IO_EOF) check(trailer);
  }
};

PngDecoder::PngDecoder(ByteSource& source) : source_(source), session_(std::make_unique<Session>(source)) {
  size_ = {static_cast<int>(session_->header.width), static_cast<int>(session_->header.height)};
  interlaced_ = session_->interlaced();
}

PngDecoder::~PngDecoder() = default;

PixelSize PngDecoder::size() const { return size_; }

int PngDecoder::rowsHeldInBands() const { return interlaced_ ? size_.height : std::min(kRowsPerBand, size_.height); }

std::unique_ptr<PngDecoder::Session> PngDecoder::takeSession() {
  return session_ ? std::move(session_) : std::make_unique<Session>(source_);
}

void PngDecoder::decode(PixelSize /*atLeast*/, BgraRaster& out) {
  const std::unique_ptr<Session> session = takeSession();
  if (interlaced_) {
    session->decodeWhole(out);
    out.opaque = !session->mayBeTranslucent() || AllAlphaOpaque(out);
    return;
  }
  IgnoreRows whole;
  RowBands frame(out, whole, size_, session->mayBeTranslucent(), size_.height);
  session->decodeRows(frame);
}

void PngDecoder::decodeInBands(PixelSize atLeast, BgraRaster& buffer, RowReceiver& receiver) {
  if (interlaced_) {
    PictureDecoder::decodeInBands(atLeast, buffer, receiver);
    return;
  }
  const std::unique_ptr<Session> session = takeSession();
  RowBands bands(buffer, receiver, size_, session->mayBeTranslucent());
  session->decodeRows(bands);
}

}  // namespace qf
